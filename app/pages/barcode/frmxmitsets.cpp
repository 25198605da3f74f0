#include "pages/barcode/frmxmitsets.h"

#include "common/dialogs.h"
#include "common/pagewidgets.h"
#include "model/codeslots.h"
#include "model/globals.h"
#include "model/numconv.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <cmath>

namespace {
constexpr int kGroups = 16;
// The columns as drawn: the group numbers, then each code's.
constexpr int kGroupColumnTw = 600, kCodeColumnTw = 1000;

std::optional<int64_t> WholeNumber(const QString& text)
{
    const auto v = WholeTextNumber(text);
    if (!v || std::fabs(*v) > 9.0e15)
        return std::nullopt;
    return static_cast<int64_t>(std::nearbyint(*v));
}

QString Failure(const QString& what, int code) { return QStringLiteral("%1  %2").arg(what).arg(code); }

QString GroupName(int slot) { return SlotParamName(slot, FieldGroup); }
} // namespace

QString GroupCodeName(const QString& typeText)
{
    static const QStringList names = {"None", "Interleaved 2 of 5", "Code 128", "Code 39", "Code 93", "Codabar", "UPC",
                                      "EAN"};
    const auto v = WholeNumber(typeText);
    return (v && *v >= 0 && *v < names.size()) ? names[int(*v)] : QString();
}

bool GroupBit(const QString& groupText, int group)
{
    const auto v = WholeNumber(groupText);
    return v && group >= 0 && group < kGroups && ((*v >> group) & 1) != 0;
}

GroupScan ScanGroups(const ParamSet& set)
{
    GroupScan s;
    for (int i = 0; i < set.Count && i < kParamCapacity; ++i) {
        const QString name = set.Names[i].toUpper();
        if (!name.startsWith(QLatin1String("CODE")))
            continue;
        const bool isType = name.endsWith(QLatin1String("TYPE"));
        const bool isGroup = !isType && name.endsWith(QLatin1String("GROUP"));
        if (!isType && !isGroup)
            continue;
        const QChar digit = name.size() > 4 ? name[4] : QChar();
        if (!digit.isDigit() || digit.unicode() > '9') {
            s.failure = Failure(QStringLiteral("Invalid code number in ") + set.Names[i] + QLatin1Char('.'), 1001);
            return s;
        }
        const int slot = digit.unicode() - '0';
        const QString value = set.Values[i];
        if (isType) {
            const auto v = WholeNumber(value);
            if (!v) {
                s.failure = Failure(set.Names[i] + QStringLiteral(" is not a number."), 1002);
                return s;
            }
            if (*v < 0 || *v > 7) {
                s.failure = Failure(set.Names[i] + QStringLiteral(" is no bar code type."), 1003);
                return s;
            }
            s.types[slot] = value;
        } else {
            s.groups[slot] = value;
            s.hasGroup[slot] = true;
        }
    }
    for (int slot = 0; slot < 10; ++slot) {
        const auto v = WholeNumber(s.types[slot]);
        if (!v || *v == 0)
            continue;
        if (!s.hasGroup[slot] || s.groups[slot].trimmed().isEmpty()) {
            s.failure = Failure(QStringLiteral("CODE%1GROUP is missing.").arg(slot), 1004);
            return s;
        }
        if (!WholeNumber(s.groups[slot])) {
            s.failure = Failure(QStringLiteral("CODE%1GROUP is not a number.").arg(slot), 1005);
            return s;
        }
        s.usedSlots << slot;
    }
    s.ok = true;
    return s;
}

frmXmitSets::frmXmitSets(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    lblGroupTxt = MakeControl<QLabel>(this, "lblGroupTxt", 120, 120, 8160, 480);
    lblGroupTxt->setWordWrap(true);
    lblGroupTxt->setText(QStringLiteral("Define the groups of bar codes that are required to be transmitted together.  "
                                        "By default, all bar codes are in the same group."));
    Text1 = MakeControl<QPlainTextEdit>(this, "Text1", 120, 720, 360, 4500);
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setPlainText(QStringLiteral("Groups of Bar Codes").split(QString(), Qt::SkipEmptyParts).join('\n'));
    lvwXmitSets = MakeControl<QTreeWidget>(this, "lvwXmitSets", 600, 720, 8400, 4500);
    lvwXmitSets->setRootIsDecorated(false);
    lvwXmitSets->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwXmitSets->setHeaderLabels({QString()});
    lvwXmitSets->header()->setSectionsClickable(true);
    // A click on a code's header toggles its cell: the columns stay in place
    // (a movable header also swallowed the first click).
    lvwXmitSets->header()->setSectionsMovable(false);
    lvwXmitSets->header()->setStretchLastSection(false);
    lvwXmitSets->setColumnWidth(0, TwipsToPx(kGroupColumnTw));
    for (int g = 1; g <= kGroups; ++g)
        new QTreeWidgetItem(lvwXmitSets, {QString::number(g)});

    connect(lvwXmitSets->header(), &QHeaderView::sectionClicked, this, [this](int c) { lvwXmitSets_ColumnClick(c); });
    connect(lvwXmitSets, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int c) { lvwXmitSets_DblClick(c); });
}

void frmXmitSets::OnActivate() { LayOutGrid(); }

void frmXmitSets::resizeEvent(QResizeEvent* e)
{
    PageForm::resizeEvent(e);
    LayOutGrid();
}

namespace {
constexpr int kGridLeastW = 200, kGridLeastH = 120;
} // namespace

QSize frmXmitSets::ContentSize() const
{
    // The grid follows the page's size: the text above it and the grid at its least.
    const QRect grid(lvwXmitSets->pos(), QSize(kGridLeastW, kGridLeastH + 4));
    const QRect extent = lblGroupTxt->geometry() | grid;
    return {extent.right() + 1 + kContentMarginPx, extent.bottom() + 1 + kContentMarginPx};
}

void frmXmitSets::LayOutGrid()
{
    const int inner = fraNavigate ? fraNavigate->y() : height();
    const int h = qMax(kGridLeastH, int(inner * 0.65));
    const int w = qMax(kGridLeastW, int(width() * 0.95) - lvwXmitSets->x());
    lvwXmitSets->resize(w, qMin(h, inner - lvwXmitSets->y() - 4));
    Text1->resize(Text1->width(), lvwXmitSets->height());
}

bool frmXmitSets::DoLoadFormValues()
{
    // The columns' bindings of the latest load are gone with it: toggles not
    // yet saved are lost.
    m_columns.clear();
    const GroupScan scan = ScanGroups(gParams);
    if (!scan.ok) {
        MsgBox(scan.failure, MsgButtons::Ok, MsgIcon::None, kProgramTitle);
        // The grid keeps what it showed, but nothing of it is written back.
        m_columnSlots.clear();
        return false;
    }
    // Rebuild the code columns and the rows.
    lvwXmitSets->setColumnCount(1);
    lvwXmitSets->clear();
    for (int g = 1; g <= kGroups; ++g)
        new QTreeWidgetItem(lvwXmitSets, {QString::number(g)});
    m_columnSlots = scan.usedSlots;
    m_names.clear();
    NumCodes = static_cast<int16_t>(m_columnSlots.size());
    QStringList titles = {QString()};
    for (int j = 1; j <= NumCodes; ++j)
        titles << QStringLiteral("Code %1").arg(j);
    lvwXmitSets->setHeaderLabels(titles);
    for (int j = 1; j <= NumCodes; ++j) {
        const int slot = m_columnSlots[j - 1];
        m_names << GroupCodeName(scan.types[slot]);
        // A column shows the group mask of its code; a toggle by the user is
        // stored also when toggled back.
        const auto mask = [this, j] { return QString::number(ColumnMask(j)); };
        const auto show = [this, j](const QString& stored) {
            for (int g = 0; g < kGroups; ++g)
                lvwXmitSets->topLevelItem(g)->setText(j, GroupBit(stored, g) ? m_names[j - 1] : QString());
            return true;
        };
        m_columns << BindCustom(
            GroupName(slot), {.show = show, .state = mask, .save = [mask] { return std::optional<QString>(mask()); }});
    }
    FitGridColumns();
    return LoadBindings();
}

void frmXmitSets::FitGridColumns()
{
    // Each column at least as drawn, and as wide as the widest text it can
    // show: the group numbers, and a code's name in any of its cells (a
    // member cell shows it, and the user may toggle any cell on). A grid
    // wider than its room scrolls across.
    QList<QStringList> texts = {{}};
    QList<int> least = {TwipsToPx(kGroupColumnTw)};
    for (int g = 1; g <= kGroups; ++g)
        texts[0] << QString::number(g);
    for (const QString& name : std::as_const(m_names)) {
        texts << QStringList{name};
        least << TwipsToPx(kCodeColumnTw);
    }
    FitColumns(lvwXmitSets, texts, least);
}

uint32_t frmXmitSets::ColumnMask(int j) const
{
    uint32_t mask = 0;
    for (int g = 0; g < kGroups; ++g) {
        if (!lvwXmitSets->topLevelItem(g)->text(j).isEmpty())
            mask |= 1u << g;
    }
    return mask;
}

bool frmXmitSets::DoSaveFormValues() { return SaveBindings(); }

void frmXmitSets::ToggleCell(int j)
{
    if (j < 1 || j > m_names.size())
        return;
    const QList<QTreeWidgetItem*> sel = lvwXmitSets->selectedItems();
    if (sel.isEmpty())
        return;
    QTreeWidgetItem* row = sel.front();
    row->setText(j, row->text(j).isEmpty() ? m_names[j - 1] : QString());
    if (j <= m_columns.size())
        m_columns[j - 1].NoteAct(); // stored also when toggled back
}

void frmXmitSets::lvwXmitSets_ColumnClick(int gridColumn)
{
    if (gridColumn < 1 || lvwXmitSets->headerItem()->text(gridColumn).isEmpty())
        return;
    ToggleCell(gridColumn);
}

void frmXmitSets::lvwXmitSets_DblClick(int gridColumn)
{
    // Grid column i (0-based) holds code column i; the group-number column is 0.
    SelectedColumn = static_cast<int16_t>(qMax(0, gridColumn));
    if (SelectedColumn > 0)
        ToggleCell(SelectedColumn);
}
