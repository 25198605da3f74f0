/*
 * Fills gCodes slot by slot from the parameter texts in gParams, then clears gCodeSlots so that
 * the next Load pairs the new values with their stored texts.
 */
#include "model/codetable.h"

#include "model/codeslots.h"
#include "model/globals.h"
#include "model/numconv.h"

std::array<CodeSetting, kCodeSlots> gCodes;
int16_t gCurrentCode = 0;

namespace {
QString codeParam(int n, int field) { return GetParamValue(SlotParamName(n, field), gParams); }

// A text without a leading number leaves the field at its previous value; whole does the same when
// the whole text does not parse.
void leading(int16_t& field, const QString& text)
{
    if (const auto v = LeadingInt16(text))
        field = *v;
}

void whole(int16_t& field, const QString& text)
{
    if (const auto v = WholeTextInt16(text))
        field = *v;
}
} // namespace

void BuildCodeTable()
{
    const bool filters = SlotFiltersInUse(gParams);
    for (int n = 0; n < kCodeSlots; ++n) {
        CodeSetting& c = gCodes[n];
        // Type, modulus check and extension take only a leading number; the lengths, quantities,
        // option and padding numbers must parse as whole texts.
        leading(c.Type, codeParam(n, FieldType));
        leading(c.ModChk, codeParam(n, FieldModChk));
        leading(c.Ext, codeParam(n, FieldExt));
        whole(c.MinLen, codeParam(n, FieldMinLen));
        whole(c.MaxLen, codeParam(n, FieldMaxLen));
        whole(c.MinQty, codeParam(n, FieldMinQty));
        whole(c.MaxQty, codeParam(n, FieldMaxQty));
        whole(c.Option, codeParam(n, FieldOption));
        c.Mask = codeParam(n, FieldMask);
        c.PadStart = codeParam(n, FieldPadStart);
        c.PadEnd = codeParam(n, FieldPadEnd);
        whole(c.PadCfg, codeParam(n, FieldPadCfg));
        whole(c.PadLen, codeParam(n, FieldPadLen));
        // Below filter revisions the Filter field keeps whatever it held before.
        if (filters)
            c.Filter = codeParam(n, FieldFilter);
    }
    gCodeSlots.Forget();
}
