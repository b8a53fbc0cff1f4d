// TQtPanelStatusBar: draws a TPanelStatusBar (shell/core/panel_status_bar.h) as a
// QStatusBar of indexed panels (labels, progress bars, tool buttons) and reports
// clicks, double clicks and right clicks by panel index. It follows the model's
// changes while both exist, whichever is destroyed first.
#pragma once

#include <QStatusBar>
#include <vector>

#include "shell/core/panel_status_bar.h"
#include "shell/core/tms_styles.h"

class QLabel;
class QProgressBar;
class QToolButton;

class TQtPanelStatusBar : public QStatusBar {
public:
    TQtPanelStatusBar(TPanelStatusBar* model, QWidget* parent = nullptr);
    ~TQtPanelStatusBar() override;
    // The widget that shows a panel; null for an index out of range.
    QWidget* PanelWidget(int panel) const;
    // The status-bar colours of a style.
    void ApplyStyle(const TStylePalette& style);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TPanelWidgets {
        QWidget* box = nullptr;
        QLabel* label = nullptr;
        QProgressBar* bar = nullptr;
        QToolButton* button = nullptr;
    };
    void modelChanged(int panel);
    void rebuild();
    void refresh(int panel);
    int panelOf(QObject* o) const;

    TPanelStatusBar* fModel;
    std::vector<TPanelWidgets> fPanels;
};
