#!/usr/bin/python3
# Makes the spreadsheet files of this folder with LibreOffice Calc, as an office's spreadsheet program
# saves them: run it with Debian's python3 and python3-uno, libreoffice-calc-nogui installed
# (/usr/bin/python3 tests/data/make-fixtures.py). intake.fods is the source: written by hand, read by
# Calc, and saved from there as xlsx, xls and a GBK csv, and once more as xls under a password. Calc
# (7.4, headless) saves no xlsx under a password: locked.xlsx is made here the way Excel keeps one.
import os
import subprocess
import sys
import struct
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))


def properties(**values):
    return tuple(PropertyValue(Name=name, Value=value) for name, value in values.items())


def url(name):
    return uno.systemPathToFileUrl(os.path.join(HERE, name))


def connect(pipe):
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
    for _ in range(100):
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except Exception:
            time.sleep(0.2)
    sys.exit("LibreOffice did not answer")


def sector(data):
    return data.ljust(512, b"\0")


def directory_entry(name, kind, child=0xFFFFFFFF, right=0xFFFFFFFF, start=0xFFFFFFFE, size=0):
    encoded = (name + "\0").encode("utf-16-le")
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1) +
            struct.pack("<III", 0xFFFFFFFF, right, child) + bytes(16 + 4 + 16) + struct.pack("<IQ", start, size))


def compound_file(name, first, second):
    """A compound file (version 3, 512-byte sectors) of two streams of 4096 bytes each, named first and
    second, holding nothing but the first's leading bytes."""
    free, end, fat_sector = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
    fat = [fat_sector, end] + list(range(3, 10)) + [end] + list(range(11, 18)) + [end]
    fat += [free] * (128 - len(fat))
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(16) + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) +
              bytes(6) + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, end, 0, end, 0) +
              struct.pack("<109I", 0, *([free] * 108)))
    entries = (directory_entry("Root Entry", 5, child=1) + directory_entry(first, 2, right=2, start=2, size=4096) +
               directory_entry(second, 2, start=10, size=4096) + bytes(128))
    body = sector(struct.pack("<128I", *fat)) + sector(entries)
    body += b"\x04\x00\x04\x00\x40\x00\x00\x00".ljust(4096, b"\0") + bytes(4096)
    with open(os.path.join(HERE, name), "wb") as out:
        assert len(header) == 512
        out.write(header + body)


def main():
    profile = tempfile.mkdtemp()
    pipe = f"quorvane_fixtures_{os.getpid()}"
    office = subprocess.Popen(["soffice", "--headless", "--norestore", f"-env:UserInstallation=file://{profile}",
                               f"--accept=pipe,name={pipe};urp;"])
    try:
        context = connect(pipe)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        book = desktop.loadComponentFromURL(url("intake.fods"), "_blank", 0, properties(Hidden=True))
        book.storeToURL(url("intake-calc.xlsx"), properties(FilterName="Calc MS Excel 2007 XML"))
        book.storeToURL(url("intake-calc.xls"), properties(FilterName="MS Excel 97"))
        # Comma, double quote, character set 67 (GBK: 喆, which GB2312 lacks, comes out as GBK's two
        # bytes), from line 1, the cells as shown (as Excel saves them), the second sheet; Calc puts the
        # sheet's name into the file's.
        book.storeToURL(url("intake-calc-gbk.csv"),
                        properties(FilterName="Text - txt - csv (StarCalc)",
                                   FilterOptions="44,34,67,1,,0,false,true,true,false,false,2"))
        os.replace(os.path.join(HERE, "intake-calc-gbk-新生名单.csv"), os.path.join(HERE, "intake-calc-gbk.csv"))
        book.storeToURL(url("locked-calc.xls"), properties(FilterName="MS Excel 97", Password="intake"))
        book.close(True)
        # A cell holding a control character pasted from another program (U+0001).
        book = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, properties(Hidden=True))
        cells = book.getSheets().getByIndex(0)
        cells.getCellByPosition(0, 0).setString("学号")
        cells.getCellByPosition(0, 1).setString("001\x0123")
        book.storeToURL(url("control-calc.xls"), properties(FilterName="MS Excel 97"))
        book.close(True)
    finally:
        office.terminate()
        office.wait()
    # What Excel keeps for a workbook saved under a password: the encryption's description and the
    # encrypted zip (here no real key). And a compound file of another program's (a Word document).
    compound_file("locked.xlsx", "EncryptionInfo", "EncryptedPackage")
    compound_file("other.doc", "WordDocument", "1Table")


main()
