/*
 * Supplies the Qt side of some window operations: reading dropped files, placing a window,
 * preparing its labels and printing with a preview. Placement collects the screens and style
 * measures, lets Multi_tool_base compute the rectangle and then applies it. Both print routes end
 * in PrintStringsWithPreview(), which takes its document from PrintDocument().
 */
#include "shell/qt/tool_window_qt.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "platform/qt/qt_strings.h"
#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"

namespace Tool_window_qt {

std::vector<std::u16string> DroppedFileNames(const QMimeData& data) {
    std::vector<std::u16string> names;
    if (!data.hasUrls()) return names;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) names.push_back(FromQ(url.toLocalFile()));
    }
    return names;
}

Multi_tool_base::TPlacementInput PlacementInputFor(const QWidget& w, int toolsOpen,
                                                   int defaultMonitor, int toolNumber) {
    Multi_tool_base::TPlacementInput in;
    QList<QScreen*> screens = QGuiApplication::screens();
    // The primary screen first, the others in Qt's order.
    QScreen* primary = QGuiApplication::primaryScreen();
    // Screens B, A, C with A as primary become A, B, C. Without a primary screen nothing matches
    // and the order stays, and the resolution below falls back to 96.
    std::stable_partition(screens.begin(), screens.end(), [&](QScreen* s) { return s == primary; });
    for (QScreen* s : screens) {
        const QRect g = s->geometry();
        in.screens.push_back({g.left(), g.top(), g.width(), g.height()});
    }
    in.defaultMonitor = defaultMonitor;
    in.toolsOpen = toolsOpen;
    in.toolNumber = toolNumber;
    in.pixelsPerInch = primary ? static_cast<int>(primary->logicalDotsPerInch()) : 96;
    in.captionHeight = w.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w);
    return in;
}

void PlaceToolFormOnMonitor(QWidget& w, int toolsOpen, int defaultMonitor, int toolNumber) {
    const auto r = Multi_tool_base::PlaceToolFormOnMonitor(
        PlacementInputFor(w, toolsOpen, defaultMonitor, toolNumber));
    w.move(r.left, r.top);
    w.resize(r.width, r.height);
}

void SetUpKeyboardAndControls(QWidget& window) {
    // findChildren() searches recursively by default, so labels inside nested panels are reached;
    // labels added after this call are not.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        label->setAutoFillBackground(false);
        label->setAttribute(Qt::WA_TranslucentBackground, true);
    }
}

std::unique_ptr<QTextDocument> PrintDocument(const QString& text, bool plain, bool rich) {
    auto doc = std::make_unique<QTextDocument>();
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    QFont font(ToQ(ts.FontName()));
    // A stored size of 6 prints at 8, one of 12 stays 12. This is the default font, so sizes set
    // in rich text still override it.
    font.setPointSize(std::max<int>(8, ts.FontSize()));
    doc->setDefaultFont(font);
    // plain wins over rich: with both set, markup is printed as literal text.
    if (rich && !plain) {
        doc->setHtml(text);
    } else {
        doc->setPlainText(text);
    }
    return doc;
}

void PrintStringsWithPreview(QWidget* parent, const QString& caption, const QString& text,
                             bool plain, bool rich) {
    const auto doc = PrintDocument(text, plain, rich);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(caption);
    // The preview emits this whenever it needs the pages, and again for the real print. The lambda
    // holds doc by reference, which is sound because exec() returns before doc goes out of scope.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&doc](QPrinter* p) { doc->print(p); });
    preview.exec();
}

void PrintSourceText(QWidget* parent, const QString& caption, const QTextEdit& edit) {
    PrintStringsWithPreview(parent, caption, edit.toHtml(), false, true);
}
}  // namespace Tool_window_qt
