// Parameter files (*.pam): one NAME=VALUE line per entry, header line first,
// CR LF line ends when written.
#pragma once

#include "model/paramset.h"

#include <QString>

// Writes the set to path (all of it or nothing: the old file is replaced only
// when every line is written). A set that would not read back the same (a
// name or value holding CR or LF, a character outside Latin-1, a name holding
// "=") is refused before anything is written, naming the parameter. Shows its
// own error box; false on failure.
bool SaveParamFile(const QString& path, const ParamSet& set);

// Reads path into set (overwritten), converting SYSPASSWORD to the connected
// scanner's form. A file whose first line is not a "DUMPALL=" header (an
// empty file, any other text file) holds no parameter set and is refused, set
// left empty. Shows its own error box; false on failure.
bool LoadParamFile(const QString& path, ParamSet& set);
