// The simulated scanner's parameter set: read from a .pam file, looked up
// and changed by name (the first of equal names counts, as on the scanner).
#include "scanner_sim.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace ovrinsim {

namespace {

// Fallback parameter set, built once on first use; SYSPASSWORD is present with an empty value.
const ParamList& builtInParams()
{
    static const ParamList p = {
        {"SCANARMREV", "42"},  {"SCANARMNAME", "OVRIN-SIM"}, {"SCANOPTIONS", "0"},
        {"SCANMODEL", "SIM"},  {"NETIPADDR1", "127.0.0.1"},  {"SYSPASSWORD", ""},
        {"TRACKSCANNEAR", "20"}, {"TRACKSCANFAR", "60"},
    };
    return p;
}

} // namespace

ParamList ScannerSim::startingParams()
{
    ParamList p;
    const QString pam = defaultPamPath();
    // A missing or unreadable file falls back to the built-in set without reporting why.
    if (pam.isEmpty() || !readPamFile(pam, &p))
        p = builtInParams();
    return p;
}

QString ScannerSim::defaultPamPath()
{
    QStringList candidates;
    // applicationDirPath needs an application object; without one, only the source-root candidate
    // is tried, and only when that macro is defined.
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/default.pam");
#ifdef OVRIN_SIM_SOURCE_ROOT
    candidates << QStringLiteral(OVRIN_SIM_SOURCE_ROOT "/app/default.pam");
#endif
    // The first candidate that exists wins; whether it can be read is found out later, by
    // readPamFile.
    for (const QString& c : std::as_const(candidates))
        if (QFileInfo::exists(c))
            return c;
    return {};
}

bool ScannerSim::readPamFile(const QString& pamFile, ParamList* out, QString* error)
{
    QFile f(pamFile);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    ParamList list;
    bool first = true;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (first) {
            first = false;
            // Only the first line is tested, case-insensitively; a DUMPALL line anywhere else
            // becomes an ordinary parameter.
            if (line.toUpper().startsWith("DUMPALL"))
                continue; // the header: its count is recomputed from the lines
        }
        if (line.isEmpty())
            continue;
        // Splits at the first '=', so "A=B=C" gives name A and value "B=C". A line without '='
        // gives an empty value, and duplicate names are all kept, in file order.
        const qsizetype eq = line.indexOf('=');
        const QString name = QString::fromLatin1(eq < 0 ? line : line.left(eq));
        const QString value = eq < 0 ? QString() : QString::fromLatin1(line.mid(eq + 1));
        list.append({name, value});
    }
    *out = list;
    return true;
}

bool ScannerSim::loadParams(const QString& pamFile, QString* error)
{
    ParamList p;
    if (!readPamFile(pamFile, &p, error))
        return false;
    setParams(p);
    return true;
}

void ScannerSim::setParams(const ParamList& params)
{
    // Current, default and base lists all start equal; the index is rebuilt because names may have
    // changed.
    m_params = params;
    reindex();
    m_defaults = params;
    m_base = params;
}

int ScannerSim::indexOf(const QString& name) const
{
    // Names match case-insensitively, and a missing name gives -1.
    return m_index.value(name.toUpper(), -1);
}

void ScannerSim::reindex()
{
    m_index.clear();
    m_index.reserve(m_params.size());
    // Backwards, so the first of equal names wins.
    for (int i = int(m_params.size()) - 1; i >= 0; --i)
        m_index.insert(m_params[i].first.toUpper(), i);
}

bool ScannerSim::hasParam(const QString& name) const
{
    return indexOf(name) >= 0;
}

QString ScannerSim::param(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : m_params[i].second;
}

void ScannerSim::setParam(const QString& name, const QString& value)
{
    const int i = indexOf(name);
    if (i >= 0) {
        // Only the first entry of a duplicated name changes, the one the index points to.
        m_params[i].second = value;
        return;
    }
    m_params.append({name, value});
    // Indexed directly instead of by reindex; the name was missing, so no earlier entry competes
    // with it.
    m_index.insert(name.toUpper(), int(m_params.size()) - 1);
}

} // namespace ovrinsim
