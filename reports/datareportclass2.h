#pragma once

#include "reports/datareport.h"

namespace reports {

// The classes report: one block per class, no title and empty header bands.
class DataReportclass2 : public DataReport
{
public:
    DataReportclass2();
};

} // namespace reports
