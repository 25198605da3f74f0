// The code table: the settings of the ten code slots, built from the
// CODE<n>... and FILTER<n>CODE parameters of gParams.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

struct CodeSetting {
    int16_t Type = 0;     // 0 slot not in use, 1..7 symbology
    int16_t Ext = 0;
    int16_t ModChk = 0;
    int16_t MinLen = 0;
    int16_t MaxLen = 0;
    int16_t MinQty = 0;
    int16_t MaxQty = 0;
    int16_t Position = 0; // row on the symbology page; set by that page only
    int16_t PadCfg = 0;
    int16_t PadLen = 0;
    int16_t Option = 0;
    QString Mask;
    QString PadStart;
    QString PadEnd;
    QString Filter;
};

constexpr int kCodeSlots = 10;
extern std::array<CodeSetting, kCodeSlots> gCodes;
extern int16_t gCurrentCode;

// Fills all ten slots from gParams. A numeric field whose value cannot be
// formed keeps what it had; below revision 40 the filters are not touched.
// The slots' record (gCodeSlots) forgets its pairing of codes and stored
// texts: the next page that loads it pairs the new table with the set.
void BuildCodeTable();
