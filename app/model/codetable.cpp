#include "model/codetable.h"

#include "model/globals.h"
#include "model/numconv.h"

std::array<CodeSetting, kCodeSlots> gCodes;
int16_t gCurrentCode = 0;
uint32_t gCodeTableBuilds = 0;

namespace {
QString codeParam(int n, const char* field) { return GetParamValue(QStringLiteral("CODE%1%2").arg(n).arg(QLatin1String(field)), gParams); }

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
    ++gCodeTableBuilds;
    const bool filters = LeadingNumber(GetParamValue(QStringLiteral("SCANARMREV"), gParams)) >= 40;
    for (int n = 0; n < kCodeSlots; ++n) {
        CodeSetting& c = gCodes[n];
        leading(c.Type, codeParam(n, "TYPE"));
        leading(c.ModChk, codeParam(n, "MODCHK"));
        leading(c.Ext, codeParam(n, "EXT"));
        whole(c.MinLen, codeParam(n, "MINLEN"));
        whole(c.MaxLen, codeParam(n, "MAXLEN"));
        whole(c.MinQty, codeParam(n, "MINQTY"));
        whole(c.MaxQty, codeParam(n, "MAXQTY"));
        whole(c.Option, codeParam(n, "OPTION"));
        c.Mask = codeParam(n, "MASK");
        c.PadStart = codeParam(n, "PADSTART");
        c.PadEnd = codeParam(n, "PADEND");
        whole(c.PadCfg, codeParam(n, "PADCFG"));
        whole(c.PadLen, codeParam(n, "PADLEN"));
        if (filters)
            c.Filter = GetParamValue(QStringLiteral("FILTER%1CODE").arg(n), gParams);
    }
}
