"""Reads a workbook back for the export tests and prints what it holds as JSON.

Each cell is written as its kind and value: "s:text", "n:2500" / "n:76.7", "d:2024-09-01", or ""
for an empty cell; beside the values, each cell's font colour and number format, the sheet's name,
column widths and frozen cell.
"""
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def value_of(cell):
    v = cell.value
    if v is None:
        return ""
    if hasattr(v, "date") and hasattr(v, "year"):
        return "d:" + v.date().isoformat() if hasattr(v, "hour") else "d:" + v.isoformat()
    if isinstance(v, bool):
        return "b:" + str(v)
    if isinstance(v, (int, float)):
        f = float(v)
        return "n:" + (str(int(f)) if f.is_integer() else repr(f))
    return "s:" + str(v)


def color_of(cell):
    c = cell.font.color if cell.font is not None else None
    if c is None or c.type != "rgb" or c.rgb is None:
        return ""
    return str(c.rgb)


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    out = {
        "sheets": book.sheetnames,
        "freeze": sheet.freeze_panes or "",
        "values": [], "colors": [], "formats": [], "bold": [],
        "widths": [],
    }
    for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row, max_col=sheet.max_column):
        out["values"].append([value_of(c) for c in row])
        out["colors"].append([color_of(c) for c in row])
        out["formats"].append([c.number_format for c in row])
        out["bold"].append([bool(c.font and c.font.b) for c in row])
    for col in range(1, sheet.max_column + 1):
        dim = sheet.column_dimensions.get(get_column_letter(col))
        out["widths"].append(dim.width if dim is not None and dim.width else 0)
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
