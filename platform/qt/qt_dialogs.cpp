/*
 * Shows a dialog request as a modal QMessageBox and turns the button pressed back into a
 * TMsgResult. The table from buttonsOf is used twice, first to choose the buttons and then to
 * translate the click, so the two cannot disagree. Anything that matches no button is answered by
 * escapeAnswer.
 */
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/qt/qt_strings.h"

namespace {
QMessageBox::Icon iconOf(TMsgIcon i) {
    switch (i) {
        case TMsgIcon::Information:
            return QMessageBox::Information;
        case TMsgIcon::Warning:
            return QMessageBox::Warning;
        case TMsgIcon::Error:
            return QMessageBox::Critical;
        case TMsgIcon::Question:
            return QMessageBox::Question;
        case TMsgIcon::None:
            // Leaves the switch to return NoIcon, as does a value outside the enumerators.
            break;
    }
    return QMessageBox::NoIcon;
}

// Pairs each Qt button with the result it stands for. A new button set needs a case here and a
// check that the default in escapeAnswer suits it.
std::vector<std::pair<QMessageBox::StandardButton, TMsgResult>> buttonsOf(TMsgButtons b) {
    using B = QMessageBox;
    switch (b) {
        case TMsgButtons::OK:
            return {{B::Ok, TMsgResult::OK}};
        case TMsgButtons::OKCancel:
            return {{B::Ok, TMsgResult::OK}, {B::Cancel, TMsgResult::Cancel}};
        case TMsgButtons::YesNo:
            return {{B::Yes, TMsgResult::Yes}, {B::No, TMsgResult::No}};
        case TMsgButtons::YesNoCancel:
            return {{B::Yes, TMsgResult::Yes},
                    {B::No, TMsgResult::No},
                    {B::Cancel, TMsgResult::Cancel}};
        case TMsgButtons::YesNoToAll:
            return {{B::Yes, TMsgResult::Yes},
                    {B::YesToAll, TMsgResult::YesToAll},
                    {B::No, TMsgResult::No},
                    {B::NoToAll, TMsgResult::NoToAll}};
        case TMsgButtons::YesNoToAllCancel:
            return {{B::Yes, TMsgResult::Yes},
                    {B::YesToAll, TMsgResult::YesToAll},
                    {B::No, TMsgResult::No},
                    {B::NoToAll, TMsgResult::NoToAll},
                    {B::Cancel, TMsgResult::Cancel}};
    }
    // A value outside the enumerators still gets an OK button, so the box can be answered.
    return {{B::Ok, TMsgResult::OK}};
}

// What closing the box without a button means: the safest answer it offers.
TMsgResult escapeAnswer(TMsgButtons b) {
    switch (b) {
        case TMsgButtons::OK:
            return TMsgResult::OK;
        case TMsgButtons::YesNo:
        case TMsgButtons::YesNoToAll:
            return TMsgResult::No;
        // The sets that reach this all offer a Cancel button.
        default:
            return TMsgResult::Cancel;
    }
}
}  // namespace

TMsgResult TQtDialogs::Show(const TDialogRequest& r) {
    // With no parent set and no active window this is null, and the box is a top-level window of
    // its own.
    QWidget* parent = fParent ? fParent : QApplication::activeWindow();
    QMessageBox box(iconOf(r.icon), ToQ(r.caption), ToQ(r.text), QMessageBox::NoButton, parent);
    QMessageBox::StandardButtons all;
    // The flags carry no order, so the order of the pairs does not affect how Qt arranges the
    // buttons.
    for (const auto& [button, result] : buttonsOf(r.buttons)) all |= button;
    box.setStandardButtons(all);
    // Blocks the caller but runs a nested event loop, so timers and posted events are still
    // handled while the box is open.
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, result] : buttonsOf(r.buttons)) {
        // The null check comes first because clickedButton gives null when no button was used; the
        // cast is needed as standardButton takes a non-const pointer.
        if (clicked && box.standardButton(const_cast<QAbstractButton*>(clicked)) == button) {
            return result;
        }
    }
    return escapeAnswer(r.buttons);
}
