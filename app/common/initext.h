// The settings file's text: keys and values written in the INI format that
// QSettings reads (and writes itself), so the store can write the file through
// the program's one safe write instead of QSettings' own, which can leave a
// cut file on a full disk.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// keys: full keys ("Section/Key", or a bare "Key" for the [General] part)
// with their values, as QSettings::allKeys() and value() give them. The text
// is what QSettings writes for a new file holding these keys: sections by
// name, [General] first. Values are text, text lists or byte arrays
// (anything else is written as its text).
QByteArray IniText(const QMap<QString, QVariant>& keys);
