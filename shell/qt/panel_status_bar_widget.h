// TQtPanelStatusBar: draws a TPanelStatusBar (shell/core/panel_status_bar.h) as a
// QStatusBar of indexed panels (labels, progress bars, tool buttons) and reports
// clicks, double clicks and right clicks by panel index. It follows the model's
// changes; the model must outlive the widget.
#pragma once

#include <QStatusBar>
#include <vector>

#include "shell/core/panel_status_bar.h"

class QLabel;
class QProgressBar;
class QToolButton;

class TQtPanelStatusBar : public QStatusBar {
public:
    TQtPanelStatusBar(TPanelStatusBar* model, QWidget* parent = nullptr);
    ~TQtPanelStatusBar() override;
    // The widget that shows a panel; null for an index out of range.
    QWidget* PanelWidget(int panel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TPanelWidgets {
        QWidget* box = nullptr;
        QLabel* label = nullptr;
        QProgressBar* bar = nullptr;
        QToolButton* button = nullptr;
    };
    void rebuild();
    void refresh(int panel);
    int panelOf(QObject* o) const;

    TPanelStatusBar* fModel;
    std::vector<TPanelWidgets> fPanels;
};
