#pragma once

#include "reports/datareport.h"

namespace reports {

// The tuition report: a table of the settings, one line each, under captions repeated on every page;
// the school's title heads the first page only.
class DataReportxuefei : public DataReport
{
public:
    DataReportxuefei();
};

} // namespace reports
