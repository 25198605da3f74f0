// The option lists: element 0 holds the number of items as decimal text,
// elements 1..n the item texts; item k stands for the stored value k - 1.
#pragma once

#include <QStringList>

using OptionList = QStringList;

extern OptionList gNetPasswordModes;
extern OptionList gButtonFunctions;
extern OptionList gSymbologyNames;
extern OptionList gModCheckNames;
extern OptionList gExtensionNames;
extern OptionList gSerialInterfaces;
extern OptionList gHostTypesEip;
extern OptionList gHostTypes;
extern OptionList gEipModes;
extern OptionList gMessageFormats;
extern OptionList gLinkSpeeds;
extern OptionList gTriggerModes;
extern OptionList gInputPolarities;
extern OptionList gTransmitModes;
extern OptionList gIoUsages;
extern OptionList gOutputFunctions;
extern OptionList gInputFunctions; // built by the trigger page each time it loads
extern OptionList gTrackingEdges;
extern OptionList gTachSources;
extern OptionList gTrackingTriggerModes;
extern OptionList gEipMessageTypes;
extern OptionList gByteOrders;
extern OptionList gEipOutputFunctions;

// Fills the 22 fixed lists (all but gInputFunctions).
void InitOptionLists();

// The items a page puts into its combo box: items 1..count, count read from element 0.
QStringList OptionItems(const OptionList& list);
