// Writes the PDFs of the report examples into the folder named by its argument, for the check
// that PDF readers take them: warehouse.pdf (the panels window's example) and names.pdf (names
// in five scripts).
#include <fstream>
#include <iostream>
#include <string>

#include "report/panels_pdf.h"
#include "tests/report/names_example.h"
#include "tests/report/warehouse_example.h"

namespace {
bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_panels_pdf FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const bool written =
        Write(folder + "/warehouse.pdf",
              tarvik::PanelsPdf(tarvik::WarehouseExample(), "2026-12-14",
                                "Fault current at panels \u2212 Warehouse 4")) &&
        Write(folder + "/names.pdf",
              tarvik::PanelsPdf(tarvik::NamesExample(), "2026-12-14", "Fault Current at Panels"));
    return written ? 0 : 1;
}
