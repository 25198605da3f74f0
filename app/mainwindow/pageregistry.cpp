/*
 * Holds the table of every page: its tree key and text, parent folder, node kind, page class and
 * factory, caption, whether it is collected before saving, and whether Standard mode leaves it.
 * PageTable builds the table once on first call. PageRegistry is the same rows without the
 * Nodeless ones. The lookups scan the full table, so a key or form name that appears twice returns
 * its first row. CreatePageForm asks an installed override first and falls back on the table's
 * factory.
 */
#include "mainwindow/pageregistry.h"

#include "common/treenodes.h"

#include "pages/frmconnection.h"
#include "pages/frmmodify.h"
#include "pages/frmsaveretrieve.h"
#include "pages/frmstart.h"
#include "pages/barcode/frmbarcodes.h"
#include "pages/barcode/frmmatchcodes.h"
#include "pages/barcode/frmmodcheck.h"
#include "pages/barcode/frmsymbologies.h"
#include "pages/barcode/frmxmitsets.h"
#include "pages/diagnostics/frmdiagnostics.h"
#include "pages/diagnostics/frmferrovin.h"
#include "pages/diagnostics/frmlogviewer.h"
#include "pages/diagnostics/frmscanmonitor.h"
#include "pages/output/frmethernetip.h"
#include "pages/output/frmkeltmonitorconfig.h"
#include "pages/output/frmmessage.h"
#include "pages/output/frmnetworksettings.h"
#include "pages/output/frmserialcomm.h"
#include "pages/scanning/frmjwb.h"
#include "pages/scanning/frmlaserconfig.h"
#include "pages/scanning/frmlaserdof.h"
#include "pages/scanning/frmtracking.h"
#include "pages/scanning/frmtriggerrelays.h"

namespace {
template <class P>
PageForm* Make(QWidget* parent)
{
    // Make<P> gives each page class a plain function that fits PageFactory, so a row can build its
    // page without callers naming the class.
    return new P(parent);
}

// A page class and how it is made. Its form name is the class's name, which
// the page also gives itself (PageForm takes its staticMetaObject).
struct Form {
    QString name;
    PageFactory create;
};

template <class P>
Form Page()
{
    // The name is read from P's meta-object, so P needs its own Q_OBJECT for the form name to be
    // its own class name rather than a base's.
    return {QString::fromLatin1(P::staticMetaObject.className()), Make<P>};
}

// Whether the page stores its controls before the working set is compared,
// sent or written.
enum class BeforeSave { Collect, Skip };

// What choosing Standard mode does while the page is shown.
enum class InStandard {
    Stays,  // the page stays and follows the mode
    Leaves, // the Save/Retrieve page is shown instead
};

PageEntry Row(const TreeNode& node, const QString& parentKey, PageNode kind, const Form& form, BeforeSave save,
              const QString& caption = QString(), InStandard standard = InStandard::Stays)
{
    // The two enums become the entry's two flags here; this brace list must follow PageEntry's
    // member order, so a field added to PageEntry needs its place in this list too.
    return {node.key,  node.text,   parentKey, kind, form.name, form.create, caption, save == BeforeSave::Collect,
            standard == InStandard::Leaves};
}
} // namespace

const QList<PageEntry>& PageTable()
{
    using namespace TreeNodes;
    using enum PageNode;
    const BeforeSave collect = BeforeSave::Collect;
    const BeforeSave skip = BeforeSave::Skip;
    const InStandard leaves = InStandard::Leaves;
    const QString modify = QStringLiteral("Modify");
    const QString diagnostics = QStringLiteral("Diagnostics");
    // A function-local static, built once with thread-safe initialisation, so the addresses
    // FindPageEntry and FindPageForm return stay valid for the rest of the program.
    static const QList<PageEntry> table = {
        Row({}, {}, Nodeless, Page<frmStart>(), skip),
        Row({"Connect", "Connect"}, {}, Fixed, Page<frmConnection>(), skip),
        Row({modify, modify}, {}, Fixed, Page<frmModify>(), skip),
        Row(LaserConfiguration, modify, Fixed, Page<frmLaserConfig>(), collect),
        Row({"LaserDOF", {}}, {}, Nodeless, Page<frmLaserDOF>(), skip, {}, leaves),
        Row(KeltMonitorConfig, modify, Optional, Page<FrmKeltMonitorConfig>(), collect),
        Row(BarcodeSetup, modify, Fixed, Page<frmSymbologies>(), collect),
        Row(BarcodeGroups, modify, Optional, Page<frmXmitSets>(), collect),
        Row(UserDefinedModChecks, modify, Optional, Page<frmModCheck>(), collect),
        Row({"BarcodePadStrip", "Bar Code Padding and Stripping"}, modify, Fixed, Page<frmBarcodes>(), collect),
        Row({"MatchCodes", "Match Codes Setup"}, modify, Fixed, Page<frmMatchCodes>(), collect),
        Row(SerialComm1, modify, Fixed, Page<frmSerialComm>(), collect, "COM1"),
        Row(Message0, modify, Optional, Page<frmMessage>(), collect, "MESSAGE0"),
        Row(SerialComm2, modify, Optional, Page<frmSerialComm>(), collect, "COM2"),
        Row(Message1, modify, Optional, Page<frmMessage>(), collect, "MESSAGE1"),
        Row(NetworkSettings, modify, Fixed, Page<frmNetworkSettings>(), collect),
        Row(EIP, modify, Optional, Page<frmEthernetIP>(), collect),
        Row(Message2, modify, Optional, Page<frmMessage>(), collect, "MESSAGE2"),
        Row(Message3, modify, Optional, Page<frmMessage>(), collect, "MESSAGE3"),
        Row(TriggerRelays, modify, Fixed, Page<frmTriggerRelays>(), collect),
        Row(Tracking, modify, Optional, Page<frmTracking>(), collect, {}, leaves),
        Row(JWB, modify, Optional, Page<frmJwb>(), collect, {}, leaves),
        // The Save/Retrieve and Update Firmware pages store nothing; a save
        // collects them all the same.
        Row({"Save/RetrieveSettings", "Save/Retrieve Settings"}, {}, Fixed, Page<frmSaveRetrieve>(), collect),
        Row({diagnostics, diagnostics}, {}, Fixed, Page<frmDiagnostics>(), skip),
        Row({"ScannerMonitor", "Ovrin Monitor"}, diagnostics, Fixed, Page<frmScanMonitor>(), skip),
        Row({"LogViewer", "Log Viewer"}, diagnostics, Fixed, Page<frmLogViewer>(), skip),
        Row({"UpdateFirmware", "Update Firmware"}, diagnostics, Fixed, Page<frmFerrovin>(), collect),
    };
    return table;
}

const QList<PageEntry>& PageRegistry()
{
    // Nodeless rows, the start page and LaserDOF, have pages but no tree node; leaving them out
    // keeps callers that walk the registry, such as WidestPageWindowSize, to pages the tree can
    // reach.
    static const QList<PageEntry> reg = [] {
        QList<PageEntry> out;
        for (const PageEntry& e : PageTable()) {
            if (e.node != PageNode::Nodeless)
                out << e;
        }
        return out;
    }();
    return reg;
}

const PageEntry* FindPageEntry(const QString& key)
{
    // The start page's row has an empty key, so without this check an empty key would find it.
    if (key.isEmpty())
        return nullptr;
    for (const PageEntry& e : PageTable()) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

const PageEntry* FindPageForm(const QString& formName)
{
    for (const PageEntry& e : PageTable()) {
        // Several rows share a form, such as frmMessage for four and frmSerialComm for two. The
        // first row wins here, which is enough for CreatePageForm because shared rows make the
        // same class.
        if (e.formName == formName)
            return &e;
    }
    return nullptr;
}

namespace {
// Empty until SetPageFactoryOverride installs one; CreatePageForm tests it before each use.
PageFactoryOverride gFactoryOverride;
} // namespace

void SetPageFactoryOverride(PageFactoryOverride factory) { gFactoryOverride = std::move(factory); }

PageForm* CreatePageForm(const QString& formName, QWidget* parent)
{
    if (gFactoryOverride) {
        // An override that returns null for a name falls through to the table, so it only has to
        // handle the forms it replaces.
        if (PageForm* page = gFactoryOverride(formName, parent))
            return page;
    }
    const PageEntry* entry = FindPageForm(formName);
    // An unknown form name gives null, and FreshPageWindowSize then returns an empty size.
    return entry ? entry->create(parent) : nullptr;
}
