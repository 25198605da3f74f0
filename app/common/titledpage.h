// A page that holds no parameters and shows a title of its own: the start,
// Modify, Save/Retrieve and Diagnostics pages build on it. It keeps the page
// contract (it simply unloads when left) and adds its own controls below the
// title.
#pragma once

#include "common/pageform.h"

class QLabel;

class TitledPage : public PageForm {
    Q_OBJECT
public:
    // form: the page class's own staticMetaObject (see PageForm).
    TitledPage(const QMetaObject& form, const QString& title, QWidget* parent, bool hasNavStrip = true);

    UnloadPolicy Policy() const override { return UnloadPolicy::NoValues; }

protected:
    QLabel* m_title = nullptr;
};
