// Small event hooks for controls whose handlers Qt has no signal for: a box
// losing the focus, a double-click on a text box; and the one place that says
// which signals of a control are the user's own action.
#pragma once

#include <functional>

class QObject;
class QWidget;

// Runs fn each time w loses the keyboard focus.
void OnFocusLost(QWidget* w, std::function<void()> fn);
// Runs fn when the focus leaves w for another control of the program, for
// checks that may show a box and move the focus: not when the window loses
// the activation or a popup opens (a box shown by a check does both), and
// never while another such check runs, so checks cannot set each other off.
void OnFocusLeft(QWidget* w, std::function<void()> fn);
// Runs fn when w is double-clicked with the left button.
void OnDoubleClick(QWidget* w, std::function<void()> fn);

// Runs fn, while context lives, on the user's own action on w: a pick in a
// list (also of the item it shows), typing or pasting in a text box, a click
// on a button or check box. A value set by code raises none of these, except
// where a page raises them itself while it loads (the page tells those apart).
void OnUserAct(QWidget* w, QObject* context, std::function<void()> fn);
