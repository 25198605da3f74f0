/*
 * Builds the program's fixed option lists and reads them back for combo boxes. InitOptionLists
 * fills every list declared in the header except gInputFunctions, each through make, which puts
 * the item count as decimal text in front of the items. OptionItems then goes by that count rather
 * than by the list's length. A list not yet filled is empty, and OptionItems gives no items for
 * it.
 */
#include "model/optionlists.h"

OptionList gNetPasswordModes, gButtonFunctions, gSymbologyNames, gModCheckNames, gExtensionNames,
    gSerialInterfaces, gHostTypesEip, gHostTypes, gEipModes, gMessageFormats, gLinkSpeeds, gTriggerModes,
    gInputPolarities, gTransmitModes, gIoUsages, gOutputFunctions, gInputFunctions, gTrackingEdges,
    gTachSources, gTrackingTriggerModes, gEipMessageTypes, gByteOrders, gEipOutputFunctions;

namespace {
// The count is given separately and is not checked against items; gMessageFormats puts six texts
// under the count 5.
OptionList make(const QString& count, const QStringList& items) { return QStringList{count} + items; }
} // namespace

void InitOptionLists()
{
    gNetPasswordModes = make("2", {"Password for FTP Only", "Password for all Net Access"});
    gButtonFunctions = make("2", {"Use ! Button For Test Mode", "Use ! Button to Learn Match Code"});
    gSymbologyNames = make("7", {"Interleaved 2 of 5", "Code 128", "Code 39", "Code 93", "Codabar", "UPC", "EAN"});
    gModCheckNames = make("8", {"None", "Stardard Mod 10", "Stardard Mod 43", "User Defined 1", "User Defined 2",
                                "User Defined 3", "User Defined 4", "User Defined 5"});
    gExtensionNames = make("3", {"No Extension", "2 Character (UPC / EAN)", "5 Character (UPC / EAN)"});
    gSerialInterfaces = make("2", {"RS-232", "RS-422"});
    gHostTypesEip = make("4", {"TCP/IP Server", "TCP/IP Client", "UDP Messaging", "EtherNet/IP"});
    gHostTypes = make("3", {"TCP/IP Server", "TCP/IP Client", "UDP Messaging"});
    gEipModes = make("2", {"EIP Server", "OnDemand"});
    // Six texts under the count 5: the sixth (value 5) is set only by the Kelt
    // Monitor check box of the laser page and never offered in a box.
    gMessageFormats = make("5", {"Custom Message", "Standard Message", "User defined Message", "MUX (HPZ) Message",
                                 "Direct HPZ Message", "Kelt Monitor Message"});
    gLinkSpeeds = make("5", {"Auto Detect", "10Mbps/Full Duplex", "10Mbps/Half Duplex", "100Mbps/Full Duplex",
                             "100Mbps/Half Duplex"});
    gTriggerModes = make("4", {"Hardware Trigger", "Hardware Start/End Trigger", "Software Trigger",
                               "Continuous Trigger"});
    gInputPolarities = make("2", {"Active Low", "Active High"});
    gTransmitModes = make("2", {"Transmit after End Trigger", "Transmit after Code Read"});
    gIoUsages = make("3", {"Not in use", "Used as input", "Used As output"});
    // Shared by the two output lists, which differ only in value 0: "Custom Output" for
    // gOutputFunctions and "Disabled" for gEipOutputFunctions, while values 1 to 10 match in both.
    const QStringList outputs = {"Life Light", "Trigger Output", "Error Light", "Good Read Output",
                                 "No Read Output", "Match Output", "Nomatch Output", "Good Read & Nomatch Output",
                                 "Multiple Output", "Multiple or No Read"};
    gOutputFunctions = make("11", QStringList{"Custom Output"} + outputs);
    gTrackingEdges = make("2", {"Leading Edge", "Trailing Edge"});
    gTachSources = make("3", {"Hardware/External", "Constant/Internal", "Computed Tach"});
    gTrackingTriggerModes = make("2", {"Start Trigger - End Trigger", "Start Trigger - Start Trigger"});
    gEipMessageTypes = make("2", {"ASCII Message", "Binary Message"});
    gByteOrders = make("2", {"Little Endian", "Big Endian"});
    gEipOutputFunctions = make("11", QStringList{"Disabled"} + outputs);
}

QStringList OptionItems(const OptionList& list)
{
    if (list.isEmpty())
        return {};
    bool ok = false;
    const int n = list.front().toInt(&ok);
    // A count that is not a whole number, or is zero or negative, gives no items.
    if (!ok || n <= 0)
        return {};
    // The count is capped by the texts present: gMessageFormats (count 5, six texts) gives its
    // first five, and a count of 11 over five texts would give those five.
    return list.mid(1, qMin(n, int(list.size()) - 1));
}
