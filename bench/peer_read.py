"""The peer of peer_bench: what a user scripts with python-docx.

peer_read.py DOC          opens the document and reads the text of every table cell once
peer_read.py --open DOC   only opens it
"""
import sys

import docx


def main():
    document = docx.Document(sys.argv[-1])
    if "--open" in sys.argv[1:-1]:
        return
    characters = 0
    for table in document.tables:
        for row in table.rows:
            for cell in row.cells:
                characters += len(cell.text)
    print(characters)


main()
