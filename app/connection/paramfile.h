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

// What a parameter file holds against what its header announces.
struct ParamFileLines {
    QString count;         // the header's count as it is written, blanks around it left out
    qint64 announced = -1; // the number of parameters it announces; -1 when it gives none a set can hold
    qint64 held = 0;       // the parameter lines after the header, to the file's end
    // Fewer lines than announced: an interrupted copy, a file cut short.
    bool cut() const { return announced >= 0 && held < announced; }
    // A count that is no whole number from 0 to the most a set's count can
    // be ("abc", "-5", "4.6", "99999999999"): no header can be honest with it.
    bool countUnfit() const { return announced < 0 && !count.isEmpty(); }
    // The file may not hold what its header claims: asked before it is used.
    bool doubtful() const { return cut() || countUnfit(); }
};

// Reads path into set (overwritten), converting SYSPASSWORD to the connected
// scanner's form. A file whose first line is not a "DUMPALL=" header (an
// empty file, any other text file) holds no parameter set and is refused, set
// left empty; a UTF-8 byte-order mark before the header is passed over. Shows
// its own error box; false on failure. With lines, the file's lines are also
// counted to its end (past the lines a set can hold) and its header's count
// noted there.
bool LoadParamFile(const QString& path, ParamSet& set, ParamFileLines* lines = nullptr);
