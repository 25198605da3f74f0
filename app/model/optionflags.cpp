#include "model/optionflags.h"

#include "model/globals.h"
#include "model/numconv.h"

void DecodeScanOptions()
{
    const auto v = LeadingInt32(GetParamValue(QStringLiteral("SCANOPTIONS"), gParams));
    const int32_t bits = v.value_or(0);
    gOptTracking = (bits & 0x0001) != 0;
    gOptNetClient = (bits & 0x0010) != 0;
    gOptLaserConfig = (bits & 0x2000) != 0;
    gOptConfigOptions = (bits & 0x4000) != 0;
}

// Characters are handled as single bytes of the Latin-1 page, so every code
// 0 to 255 converts and the length never changes.
QString EncodeSysPassword(const QString& plain)
{
    QString out;
    out.reserve(plain.size());
    for (QChar ch : plain) {
        int c = ch.unicode() + kSysPasswordRotation;
        if (c > 127)
            c -= 96;
        out += QChar(char16_t(c));
    }
    return out;
}

QString DecodeSysPassword(const QString& rotated)
{
    QString out;
    out.reserve(rotated.size());
    for (QChar ch : rotated) {
        int c = ch.unicode() - kSysPasswordRotation;
        if (c < 32)
            c += 96;
        out += QChar(char16_t(c));
    }
    return out;
}
