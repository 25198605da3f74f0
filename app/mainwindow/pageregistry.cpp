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
    return new P(parent);
}

// Whether a save to a parameter file has the page store its controls first.
enum class BeforeSave { Collect, Skip };

PageEntry Row(const TreeNode& node, const QString& parentKey, PageNode kind, const QString& formName,
              PageFactory create, BeforeSave save, const QString& caption = QString())
{
    return {node.key, node.text, parentKey, kind, formName, create, caption, save == BeforeSave::Collect};
}
} // namespace

const QList<PageEntry>& PageTable()
{
    using namespace TreeNodes;
    using enum PageNode;
    const BeforeSave collect = BeforeSave::Collect;
    const BeforeSave skip = BeforeSave::Skip;
    const QString modify = QStringLiteral("Modify");
    const QString diagnostics = QStringLiteral("Diagnostics");
    static const QList<PageEntry> table = {
        Row({}, {}, Nodeless, "frmStart", Make<frmStart>, skip),
        Row({"Connect", "Connect"}, {}, Fixed, "frmConnection", Make<frmConnection>, skip),
        Row({modify, modify}, {}, Fixed, "frmModify", Make<frmModify>, skip),
        Row(LaserConfiguration, modify, Fixed, "frmLaserConfig", Make<frmLaserConfig>, collect),
        Row({"LaserDOF", {}}, {}, Nodeless, "frmLaserDOF", Make<frmLaserDOF>, skip),
        Row(KeltMonitorConfig, modify, Optional, "FrmKeltMonitorConfig", Make<FrmKeltMonitorConfig>, collect),
        Row(BarcodeSetup, modify, Fixed, "frmSymbologies", Make<frmSymbologies>, collect),
        Row(BarcodeGroups, modify, Optional, "frmXmitSets", Make<frmXmitSets>, collect),
        Row(UserDefinedModChecks, modify, Optional, "frmModCheck", Make<frmModCheck>, collect),
        Row({"BarcodePadStrip", "Bar Code Padding and Stripping"}, modify, Fixed, "frmBarcodes", Make<frmBarcodes>,
            collect),
        Row({"MatchCodes", "Match Codes Setup"}, modify, Fixed, "frmMatchCodes", Make<frmMatchCodes>, collect),
        Row(SerialComm1, modify, Fixed, "frmSerialComm", Make<frmSerialComm>, collect, "COM1"),
        Row(Message0, modify, Optional, "frmMessage", Make<frmMessage>, collect, "MESSAGE0"),
        Row(SerialComm2, modify, Optional, "frmSerialComm", Make<frmSerialComm>, collect, "COM2"),
        Row(Message1, modify, Optional, "frmMessage", Make<frmMessage>, collect, "MESSAGE1"),
        Row(NetworkSettings, modify, Fixed, "frmNetworkSettings", Make<frmNetworkSettings>, collect),
        Row(EIP, modify, Optional, "frmEthernetIP", Make<frmEthernetIP>, collect),
        Row(Message2, modify, Optional, "frmMessage", Make<frmMessage>, collect, "MESSAGE2"),
        Row(Message3, modify, Optional, "frmMessage", Make<frmMessage>, collect, "MESSAGE3"),
        Row(TriggerRelays, modify, Fixed, "frmTriggerRelays", Make<frmTriggerRelays>, collect),
        Row(Tracking, modify, Optional, "frmTracking", Make<frmTracking>, collect),
        Row(JWB, modify, Optional, "frmJwb", Make<frmJwb>, collect),
        // The Save/Retrieve and Update Firmware pages store nothing; a save
        // collects them all the same.
        Row({"Save/RetrieveSettings", "Save/Retrieve Settings"}, {}, Fixed, "frmSaveRetrieve", Make<frmSaveRetrieve>,
            collect),
        Row({diagnostics, diagnostics}, {}, Fixed, "frmDiagnostics", Make<frmDiagnostics>, skip),
        Row({"ScannerMonitor", "Ovrin Monitor"}, diagnostics, Fixed, "frmScanMonitor", Make<frmScanMonitor>, skip),
        Row({"LogViewer", "Log Viewer"}, diagnostics, Fixed, "frmLogViewer", Make<frmLogViewer>, skip),
        Row({"UpdateFirmware", "Update Firmware"}, diagnostics, Fixed, "frmFerrovin", Make<frmFerrovin>, collect),
    };
    return table;
}

const QList<PageEntry>& PageRegistry()
{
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
        if (e.formName == formName)
            return &e;
    }
    return nullptr;
}

namespace {
PageFactoryOverride gFactoryOverride;
} // namespace

void SetPageFactoryOverride(PageFactoryOverride factory) { gFactoryOverride = std::move(factory); }

PageForm* CreatePageForm(const QString& formName, QWidget* parent)
{
    if (gFactoryOverride) {
        if (PageForm* page = gFactoryOverride(formName, parent))
            return page;
    }
    const PageEntry* entry = FindPageForm(formName);
    return entry ? entry->create(parent) : nullptr;
}
