// The Qt side of the shared window operations (shell/core/multi_tool_base.h): the
// names of dropped files, placement by the screens Qt knows (advisory under Wayland),
// and printing a text with a preview.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "shell/core/multi_tool_base.h"

class QMimeData;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace Tool_window_qt {
// The local files of a drop (its file URLs), whole names in order; other URLs are left out.
std::vector<std::u16string> DroppedFileNames(const QMimeData& data);
// What the placement needs from the screens and the style.
Multi_tool_base::TPlacementInput PlacementInputFor(const QWidget& w, int toolsOpen,
                                                   int defaultMonitor, int toolNumber);
void PlaceToolFormOnMonitor(QWidget& w, int toolsOpen, int defaultMonitor, int toolNumber);
// The window's controls at creation: every label below the window, however deep, is
// drawn without a background of its own. (Keyboard layouts and dead-key lists belong
// to the desktop here.)
void SetUpKeyboardAndControls(QWidget& window);
// The document a print shows: the text settings' font (at least 8 points); rich text
// when rich and not plain.
std::unique_ptr<QTextDocument> PrintDocument(const QString& text, bool plain, bool rich);
// The preview dialog over that document; printing goes from there.
void PrintStringsWithPreview(QWidget* parent, const QString& caption, const QString& text,
                             bool plain, bool rich);
// The source text's contents as rich text, printed with a preview.
void PrintSourceText(QWidget* parent, const QString& caption, const QTextEdit& edit);
}  // namespace Tool_window_qt
