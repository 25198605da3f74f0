#include "connection/filecommands.h"

#include "common/dialogs.h"
#include "connection/connectionevents.h"
#include "connection/paramfile.h"
#include "connection/scannercommands.h"
#include "model/globals.h"
#include "model/numconv.h"

#include <cmath>
#include <memory>

namespace {
// The header's count as the question shows it: as written, up to a length
// a box can show on one line.
QString shownCount(const QString& count)
{
    constexpr qsizetype kMost = 40;
    return count.size() <= kMost ? count : count.left(kMost) + QStringLiteral("...");
}
} // namespace

void KeepScannerIdentity(const ParamSet& from, ParamSet& into)
{
    const QString model = GetParamValue(QStringLiteral("SCANMODEL"), from);
    const double facets = std::nearbyint(LeadingNumber(GetParamValue(QStringLiteral("LASERFACETS"), from)));
    SetParamValue(QStringLiteral("SCANMODEL"), model, into);
    SetParamValue(QStringLiteral("LASERFACETS"), QString::number(static_cast<long long>(facets)), into);
}

void LoadParamsFromDisk()
{
    if (IsAnyChangeOfParam()
        && MsgBox(FileCmdText::kLoadChanged, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, MsgResult::No)
               != MsgResult::Yes)
        return;
    const QString path = GetOpenFileName(FileCmdText::kLoadTitle, FileCmdText::kFilter);
    if (path.isEmpty())
        return; // nothing chosen: the unsaved changes stay reported

    auto loaded = std::make_unique<ParamSet>();
    ParamFileLines lines;
    if (!LoadParamFile(path, *loaded, &lines)) {
        MsgBox(FileCmdText::kLoadFailed, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
        return; // the working set keeps the user's entries
    }
    // A cut file (or one whose header count no set can hold) would become the
    // whole working set, and a later save would carry only what it holds.
    if (lines.doubtful()
        && MsgBox(FileCmdText::kLoadCut.arg(lines.held).arg(shownCount(lines.count)), MsgButtons::YesNo,
                  MsgIcon::Question, kProgramTitle, MsgResult::No)
               != MsgResult::Yes)
        return;
    KeepScannerIdentity(gParams, *loaded);
    if (LeadingNumber(GetParamValue(QStringLiteral("SCANARMREV"), *loaded)) < 42)
        gFwRev42 = false;
    gParams = *loaded;
    gScannerParams = gParams;
    TellConnectionEvent(ConnectionEvent::WorkingSetReplaced);
}

void SaveParamsToDisk()
{
    const QString path = GetSaveFileName(FileCmdText::kSaveTitle, FileCmdText::kFilter);
    if (path.isEmpty())
        return;
    TellConnectionEvent(ConnectionEvent::CollectShownPage);
    if (!SaveParamFile(path, gParams))
        MsgBox(FileCmdText::kSaveFailed, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
}
