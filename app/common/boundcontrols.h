// The control adapters of the binding engine: one per kind of control (text
// box, check box, list, option-button group, a control of the page's own),
// each joined with its value rule. Not for pages: they bind through
// PageForm's Bind* calls.
#pragma once

#include "common/bindingrules.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

// One bound control as the engine sees it: what it shows now, and "show
// this". It keeps no bookkeeping; the engine compares what it shows with what
// it showed and decides from that and from the user's actions whether
// anything is written.
class BoundControl {
public:
    virtual ~BoundControl() = default;
    // Shows stored, raising the signals a user's pick or click raises (the
    // page's handlers run while it loads); false when the control cannot show it.
    virtual bool Show(const QString& stored) = 0;
    // What the control shows now, to compare with what it showed.
    virtual QVariant State() const = 0;
    // It shows no value (a list or group with nothing selected): nothing to store.
    virtual bool ShowsNothing() const { return false; }
    // The text to store for what it shows; no value: refused. stored: what
    // is stored now.
    virtual std::optional<QString> ToStore(const QString& stored) const = 0;
    // value, which it showed, is now stored: the control may show it in its
    // stored form.
    virtual void Saved(const QString& value) = 0;
    // The control the binding is found by (ValueToSave); null for a control
    // of the page's own.
    virtual const QObject* Control() const = 0;
    // The controls whose user actions count as acted.
    virtual QList<QWidget*> Watched() const = 0;
    // A user's action noted by the page makes the user's value the one to
    // store, also where the stored value could not show.
    virtual bool UserValueReplaces() const { return false; }
};

std::unique_ptr<BoundControl> MakeBoundControl(QLineEdit* box, TextRule rule);
std::unique_ptr<BoundControl> MakeBoundControl(QCheckBox* box, CheckRule rule);
std::unique_ptr<BoundControl> MakeBoundControl(QComboBox* box, ListRule rule);
std::unique_ptr<BoundControl> MakeBoundControl(const QList<QAbstractButton*>& buttons, ListRule rule);
std::unique_ptr<BoundControl> MakeBoundControl(CustomControl control);
