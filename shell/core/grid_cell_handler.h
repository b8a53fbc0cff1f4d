// TVMGridCellHandler: the one cell handler that every list grid of the window shares:
// the current grid, the colours cells are drawn in, and the printer organiser used for
// printing. The page list owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/core/tms_styles.h"

class IVMGrid;

// A printer as the printer organiser and the settings know it.
struct TPrinterChoice {
    std::u16string printer_name;
    double page_measure = 0;  // the preferred page measure; above 0 when chosen
    bool operator==(const TPrinterChoice&) const = default;
};

// The printers the system offers (a port: Qt's printer list in the program).
class IPrinterOrganiser {
public:
    virtual ~IPrinterOrganiser() = default;
    virtual int32_t PrinterCount() const = 0;
    // Reads the current printer afresh into Current().
    virtual void GetCurrentPrinterInfo() = 0;
    virtual const TPrinterChoice& Current() const = 0;
};

// An organiser that knows no printer until given one (the default and the tests').
class TFixedPrinterOrganiser : public IPrinterOrganiser {
public:
    int32_t PrinterCount() const override { return count; }
    void GetCurrentPrinterInfo() override {
        ++rereads;
        current = onReread;
    }
    const TPrinterChoice& Current() const override { return current; }
    int32_t count = 0;
    TPrinterChoice current;
    TPrinterChoice onReread;  // what a re-read finds
    int32_t rereads = 0;
};

class TVMGridCellHandler {
public:
    TVMGridCellHandler();
    IVMGrid* CurrentGrid() const { return fCurrentGrid; }
    void SetCurrentGrid(IVMGrid* g) { fCurrentGrid = g; }

    // The colours of word handling 1 and 4 of a style.
    void TakeStyleColours(TTMSStyle style);
    // Whether the cells' colours are already those of the style with that base colour.
    bool AllColoursMatchStyle(TTMSStyle style, uint32_t baseBackground) const;
    uint32_t TextColour() const { return fText; }
    uint32_t BackgroundColour() const { return fBackground; }
    uint32_t HighlightColour() const { return fHighlight; }

    IPrinterOrganiser& PrinterOrganiser() { return *fPrinters; }
    void SetPrinterOrganiser(std::unique_ptr<IPrinterOrganiser> p) { fPrinters = std::move(p); }

private:
    IVMGrid* fCurrentGrid = nullptr;
    uint32_t fText = 0;
    uint32_t fBackground = 0;
    uint32_t fHighlight = 0;
    std::unique_ptr<IPrinterOrganiser> fPrinters;
};
