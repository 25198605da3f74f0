#include "mainwindow/pageregistry.h"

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

#include <functional>
#include <map>

const QList<PageEntry>& PageRegistry()
{
    static const QList<PageEntry> reg = {
        {"Connect", "frmConnection", "Connect", "", false, ""},
        {"Modify", "frmModify", "Modify", "", false, ""},
        {"LaserConfiguration", "frmLaserConfig", "Ovrin Configuration", "Modify", false, ""},
        {"KeltMonitorConfig", "FrmKeltMonitorConfig", "Kelt Monitor Configuration", "Modify", true, ""},
        {"BarcodeSetup", "frmSymbologies", "Bar Code Setup", "Modify", false, ""},
        {"BarcodeGroups", "frmXmitSets", "Bar Code Groups", "Modify", true, ""},
        {"UserDefinedModChecks", "frmModCheck", "User Defined Mod Checks", "Modify", true, ""},
        {"BarcodePadStrip", "frmBarcodes", "Bar Code Padding and Stripping", "Modify", false, ""},
        {"MatchCodes", "frmMatchCodes", "Match Codes Setup", "Modify", false, ""},
        {"SerialComm1", "frmSerialComm", "Serial Communications Port #1", "Modify", false, "COM1"},
        {"Message0", "frmMessage", "Message Definition - Port#1", "Modify", true, "MESSAGE0"},
        {"SerialComm2", "frmSerialComm", "Serial Communications Port #2", "Modify", true, "COM2"},
        {"Message1", "frmMessage", "Message Definition - Port#2", "Modify", true, "MESSAGE1"},
        {"NetworkSettings", "frmNetworkSettings", "Network Settings", "Modify", false, ""},
        {"EIP", "frmEthernetIP", "EtherNet/IP Settings", "Modify", true, ""},
        {"Message2", "frmMessage", "Message Definition - Net#1", "Modify", true, "MESSAGE2"},
        {"Message3", "frmMessage", "Message Definition - Net#2", "Modify", true, "MESSAGE3"},
        {"TriggerRelays", "frmTriggerRelays", "Trigger and Relay Settings", "Modify", false, ""},
        {"Tracking", "frmTracking", "Tracking", "Modify", true, ""},
        {"JWB", "frmJwb", "JWB", "Modify", true, ""},
        {"Save/RetrieveSettings", "frmSaveRetrieve", "Save/Retrieve Settings", "", false, ""},
        {"Diagnostics", "frmDiagnostics", "Diagnostics", "", false, ""},
        {"ScannerMonitor", "frmScanMonitor", "Ovrin Monitor", "Diagnostics", false, ""},
        {"LogViewer", "frmLogViewer", "Log Viewer", "Diagnostics", false, ""},
        {"UpdateFirmware", "frmFerrovin", "Update Firmware", "Diagnostics", false, ""},
    };
    return reg;
}

namespace {
// Keys a page is shown for although the tree never holds a node for them.
const QList<PageEntry>& NodelessPages()
{
    static const QList<PageEntry> reg = {
        {"LaserDOF", "frmLaserDOF", "", "", true, ""},
    };
    return reg;
}
} // namespace

const PageEntry* FindPageEntry(const QString& key)
{
    for (const PageEntry& e : PageRegistry()) {
        if (e.key == key)
            return &e;
    }
    for (const PageEntry& e : NodelessPages()) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

const QStringList& LoadDispatchForms()
{
    static const QStringList forms = {"frmTriggerRelays", "frmSerialComm", "frmNetworkSettings", "frmMessage",
                                      "frmSymbologies", "frmModCheck", "frmMatchCodes", "frmBarcodes",
                                      "frmXmitSets", "frmLaserConfig", "FrmKeltMonitorConfig", "frmJwb",
                                      "frmTracking", "frmEthernetIP"};
    return forms;
}

const QStringList& SaveDispatchForms()
{
    static const QStringList forms = LoadDispatchForms() + QStringList{"frmSaveRetrieve", "frmFerrovin"};
    return forms;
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
    using Factory = std::function<PageForm*(QWidget*)>;
    static const std::map<QString, Factory> factories = {
        {"frmStart", [](QWidget* p) -> PageForm* { return new frmStart(p); }},
        {"frmConnection", [](QWidget* p) -> PageForm* { return new frmConnection(p); }},
        {"frmModify", [](QWidget* p) -> PageForm* { return new frmModify(p); }},
        {"frmSaveRetrieve", [](QWidget* p) -> PageForm* { return new frmSaveRetrieve(p); }},
        {"frmLaserConfig", [](QWidget* p) -> PageForm* { return new frmLaserConfig(p); }},
        {"frmLaserDOF", [](QWidget* p) -> PageForm* { return new frmLaserDOF(p); }},
        {"FrmKeltMonitorConfig", [](QWidget* p) -> PageForm* { return new FrmKeltMonitorConfig(p); }},
        {"frmSymbologies", [](QWidget* p) -> PageForm* { return new frmSymbologies(p); }},
        {"frmXmitSets", [](QWidget* p) -> PageForm* { return new frmXmitSets(p); }},
        {"frmModCheck", [](QWidget* p) -> PageForm* { return new frmModCheck(p); }},
        {"frmBarcodes", [](QWidget* p) -> PageForm* { return new frmBarcodes(p); }},
        {"frmMatchCodes", [](QWidget* p) -> PageForm* { return new frmMatchCodes(p); }},
        {"frmSerialComm", [](QWidget* p) -> PageForm* { return new frmSerialComm(p); }},
        {"frmMessage", [](QWidget* p) -> PageForm* { return new frmMessage(p); }},
        {"frmNetworkSettings", [](QWidget* p) -> PageForm* { return new frmNetworkSettings(p); }},
        {"frmEthernetIP", [](QWidget* p) -> PageForm* { return new frmEthernetIP(p); }},
        {"frmTriggerRelays", [](QWidget* p) -> PageForm* { return new frmTriggerRelays(p); }},
        {"frmTracking", [](QWidget* p) -> PageForm* { return new frmTracking(p); }},
        {"frmJwb", [](QWidget* p) -> PageForm* { return new frmJwb(p); }},
        {"frmDiagnostics", [](QWidget* p) -> PageForm* { return new frmDiagnostics(p); }},
        {"frmScanMonitor", [](QWidget* p) -> PageForm* { return new frmScanMonitor(p); }},
        {"frmLogViewer", [](QWidget* p) -> PageForm* { return new frmLogViewer(p); }},
        {"frmFerrovin", [](QWidget* p) -> PageForm* { return new frmFerrovin(p); }},
    };
    const auto it = factories.find(formName);
    return it == factories.end() ? nullptr : it->second(parent);
}
