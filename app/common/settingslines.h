// The settings file's lines, changed one key at a time. Private to the
// settings store (common/settingsstore.cpp); nothing else writes the file.
//
// The file is the user's as much as the program's: a technician may order
// it, comment it and keep values in it that the store never writes (lists,
// "@Rect(...)", a name with a comma). So a store changes only the line of its
// own key and hands every other byte back as it found it. The lines are read
// the way QSettings reads them (its line ends, quotes, comments, key decoding
// and case), so the line changed is the line QSettings takes the value from.
#pragma once

#include <QByteArray>
#include <QString>

// key: a full key as QSettings names it ("Section/Key"; a key without '/' is
// in [General]). Returns text with key holding the text value. The line
// QSettings reads for the key (the last one) gets the new value; any other
// line of the same key goes, so no reading order of QSettings can find an
// old value. A key not there yet is added after the last key of its section
// (its last appearance), or in a new section at the end of the file; when
// the file ends inside a line that would take it in (a quote left open), in
// a section of its own before the first one.
QByteArray IniWithValue(const QByteArray& text, const QString& key, const QString& value);

// Returns text with every line of key gone (an earlier line of the same key
// would otherwise be read in its place).
QByteArray IniWithoutKey(const QByteArray& text, const QString& key);
