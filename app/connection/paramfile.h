// Parameter files (*.pam): one NAME=VALUE line per entry, header line first,
// CR LF line ends when written.
#pragma once

#include "model/paramset.h"

#include <QString>

// Writes the set to path (all of it or nothing: the old file is replaced only
// when every line is written). Shows its own error box; false on failure.
bool SaveParamFile(const QString& path, const ParamSet& set);

// Reads path into set (overwritten), converting SYSPASSWORD to the connected
// scanner's form. Shows its own error box; false on failure.
bool LoadParamFile(const QString& path, ParamSet& set);
