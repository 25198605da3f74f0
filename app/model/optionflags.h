// Option flags decoded from the scanner's SCANOPTIONS word, and the two forms
// of the network password SYSPASSWORD (plain below firmware revision 40,
// rotated from revision 40 on).
#pragma once

#include <QString>

// Number of positions the rotated password form moves each character within
// the codes 32 to 127. The scanner firmware and every parameter file use the
// same value.
constexpr int kSysPasswordRotation = 17;

// Sets gOptTracking, gOptNetClient, gOptLaserConfig and gOptConfigOptions from
// SCANOPTIONS of gParams. A value outside the signed 32-bit range clears all four.
void DecodeScanOptions();

QString EncodeSysPassword(const QString& plain);
QString DecodeSysPassword(const QString& rotated);
