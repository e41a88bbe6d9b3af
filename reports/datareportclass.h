#pragma once

#include "reports/datareport.h"

namespace reports {

// The student records report: one block per student, no title and no header bands.
class DataReportclass : public DataReport
{
public:
    DataReportclass();
};

} // namespace reports
