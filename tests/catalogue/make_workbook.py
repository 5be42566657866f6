#!/usr/bin/python3
"""Makes a small catalogue workbook for the tests, from a JSON description, with openpyxl.

    make_workbook.py DESCRIPTION.json OUT.xlsx

The description:
    {"sheets": [{"title": "Arkusz1", "rows": [["Numer pytania", ...], [1, "...", ...], ...]}],
     "cells":  [{"sheet": 0, "ref": "B3", "xml": "<c r=\\"B3\\" t=\\"inlineStr\\">...</c>"}],
     "parts":  {"xl/worksheets/sheet1.xml": "...whole text of the part..."},
     "bomb":   {"part": "xl/worksheets/sheet1.xml", "bytes": 100000000},
     "inline": false}
Texts go into the shared strings, as Excel writes them, unless "inline" is true (openpyxl's own
way, inline strings). "rows": a cell is a string, a number or null (no cell). "cells" puts raw XML in place of a
cell openpyxl wrote (an inline string, a formula with its stored value); "parts" replaces a
part whole (malformed XML); "bomb" replaces a part by one that inflates to that many bytes.
Needs Debian's python3-openpyxl: run with /usr/bin/python3.
"""
import json
import re
import sys
import zipfile

import openpyxl


INLINE = re.compile(r'<c ([^>]*?) ?t="inlineStr"([^>]*)><is>(?:<t[^>]*>(.*?)</t>|<t/>)</is></c>', re.S)


def shared_strings(members):
    """The workbook with its inline strings moved into a shared strings part."""
    strings, index = [], {}

    def shared(match):
        text = match.group(3) or ""
        if text not in index:
            index[text] = len(strings)
            strings.append(text)
        return f'<c {match.group(1)}{match.group(2)} t="s"><v>{index[text]}</v></c>'

    changed = []
    for info, data in members:
        if info.filename.startswith("xl/worksheets/sheet"):
            data = INLINE.sub(shared, data.decode("utf-8")).encode("utf-8")
        elif info.filename == "[Content_Types].xml":
            data = data.replace(b"</Types>", b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                                b'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
        elif info.filename == "xl/_rels/workbook.xml.rels":
            data = data.replace(b"</Relationships>", b'<Relationship Type="http://schemas.openxmlformats.org/'
                                b'officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml" '
                                b'Id="rIdShared"/></Relationships>')
        changed.append((info, data))
    items = "".join(f'<si><t xml:space="preserve">{text}</t></si>' for text in strings)
    table = (f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
             f'2006/main" count="{len(strings)}" uniqueCount="{len(strings)}">{items}</sst>')
    changed.append((zipfile.ZipInfo("xl/sharedStrings.xml"), table.encode("utf-8")))
    return changed


def make(description, out) -> None:
    """Writes the workbook the description gives to the file out."""
    book = openpyxl.Workbook()
    book.remove(book.active)
    for sheet in description["sheets"]:
        ws = book.create_sheet(sheet.get("title", "Arkusz1"))
        for r, row in enumerate(sheet["rows"], start=1):
            for c, value in enumerate(row, start=1):
                if value is not None:
                    ws.cell(row=r, column=c, value=value)
    book.save(out)

    cells = description.get("cells", [])
    parts = description.get("parts", {})
    bomb = description.get("bomb")
    with zipfile.ZipFile(out) as source:
        members = [(info, source.read(info.filename)) for info in source.infolist()]
    if not description.get("inline", False):
        members = shared_strings(members)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
        for info, data in members:
            name = info.filename
            if bomb and name == bomb["part"]:
                with target.open(name, "w", force_zip64=True) as part:
                    part.write(b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/'
                               b'spreadsheetml/2006/main"><sheetData>')
                    block = b" " * (1 << 20)
                    for _ in range(bomb["bytes"] // len(block) + 1):
                        part.write(block)
                    part.write(b"</sheetData></worksheet>")
                continue
            if name in parts:
                data = parts[name].encode("utf-8")
            for cell in cells:
                if name == f"xl/worksheets/sheet{cell.get('sheet', 0) + 1}.xml":
                    text = data.decode("utf-8")
                    pattern = r'<c r="' + cell["ref"] + r'"(?:[^>]*/>|[^>]*>.*?</c>)'
                    text, count = re.subn(pattern, lambda _: cell["xml"], text, count=1, flags=re.S)
                    if count != 1:
                        raise ValueError(f"no cell {cell['ref']} in {name}")
                    data = text.encode("utf-8")
            target.writestr(info, data, zipfile.ZIP_DEFLATED)


def main() -> None:
    with open(sys.argv[1], encoding="utf-8") as f:
        make(json.load(f), sys.argv[2])


if __name__ == "__main__":
    main()
