// The Python interpreter that runs pyftpdlib, the FTP server the firmware
// tests and benchmark talk to.
#pragma once

#include <QString>

namespace ovrinsim {

// The python3 found on PATH when it can import pyftpdlib, else Debian's own
// /usr/bin/python3 (where the python3-pyftpdlib package puts the module; a
// python3 of another installation on PATH may not see it). Asked once.
QString PyFtpdPython();

} // namespace ovrinsim
