// Writes the PDF of the warehouse example to the file named by its argument, for the check
// that a PDF reader takes it.
#include <fstream>
#include <iostream>

#include "report/panels_pdf.h"
#include "tests/report/warehouse_example.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_panels_pdf FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << tarvik::PanelsPdf(tarvik::WarehouseExample(), "2026-12-14",
                             "Fault current at panels \u2212 Warehouse 4");
    return out ? 0 : 1;
}
