#pragma once

namespace lotavo {

// lotavo-draw --export OUT.xlsx|OUT.csv --folder DIR [RESULTS]: the results file (the newest
// in DIR when none is named) as a spreadsheet. Exit status 0, or 1 with the reason.
int runExport(int argc, char** argv);

}  // namespace lotavo
