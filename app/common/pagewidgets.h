// Building a page's controls: one line per control, placed in twips as drawn.
#pragma once

#include "common/pagehost.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <type_traits>

class QCheckBox;
class QTreeWidget;

// Widens a control whose text needs more room than drawn (labels, check
// boxes, option and command buttons), keeping its position; layouts drawn for
// another font would clip in Qt's. Call again after changing the text.
void FitText(QWidget* w);

// Sets column i of list as wide as the widest of its header and of texts[i],
// the texts the column can show (columns without texts fit their header), so
// that none of them is cut, and never narrower than leastPx[i] (its drawn
// width, where given). The list itself keeps its size. Returns the width all
// the columns take together.
int FitColumns(QTreeWidget* list, const QList<QStringList>& texts, const QList<int>& leastPx = {});

// A control array is controls that share one name, told apart by an index;
// element i of array name carries the object name "name(i)" ("cboEdge(0)").
QByteArray Element(const char* name, int i);

// Creates a W child of parent with its object name, geometry in twips and,
// for controls that have one, its text (a group box's title).
template <class W>
W* MakeControl(QWidget* parent, const char* name, int leftTw, int topTw, int widthTw, int heightTw,
               const QString& text = QString())
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(TwipsToPx(leftTw), TwipsToPx(topTw), TwipsToPx(widthTw), TwipsToPx(heightTw));
    if (!text.isNull()) {
        if constexpr (std::is_base_of_v<QGroupBox, W>)
            w->setTitle(text);
        else if constexpr (requires { w->setText(text); })
            w->setText(text);
    }
    if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QAbstractButton, W>)
        FitText(w);
    return w;
}

// Puts a slider (or scroll bar) at a stored position only when it lies in the
// slider's range; false, leaving it where it was, otherwise. Qt would clamp the
// value and report a change, so a stored value out of range would be written
// back altered: a page treats false as a failed step of its load.
bool SetSliderInRange(QAbstractSlider* slider, int value);

// Shows a stored check state (cleared, ticked or grayed). Grayed is only ever
// shown: the box is three-state only while it shows it, and the user's click
// takes it out for good, so from then on clicks tick and clear.
void ShowCheckState(QCheckBox* box, Qt::CheckState state);
