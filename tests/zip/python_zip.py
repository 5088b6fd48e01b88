"""Another zip writer and reader for the zip tests: Python's zipfile.

python_zip.py pack KIND FOLDER ZIP   zips every file under FOLDER into ZIP; KIND is
                                     deflate, store, zip64 (Zip64 records for every
                                     size and the directory) or stream (written
                                     unseekable: sizes in data descriptors)
python_zip.py unpack ZIP FOLDER      checks every entry's checksum, prints the names,
                                     one per line, and unpacks them into FOLDER
"""
import os
import sys
import zipfile


class Unseekable:
    def __init__(self, f):
        self.f = f

    def write(self, b):
        return self.f.write(b)

    def flush(self):
        self.f.flush()


def pack(kind, folder, path):
    method = zipfile.ZIP_STORED if kind == "store" else zipfile.ZIP_DEFLATED
    if kind == "zip64":
        zipfile.ZIP64_LIMIT = 1
        zipfile.ZIP_FILECOUNT_LIMIT = 1
    with open(path, "wb") as raw:
        target = Unseekable(raw) if kind == "stream" else raw
        with zipfile.ZipFile(target, "w", method) as z:
            for name in sorted(os.listdir(folder)):
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                if kind in ("stream", "zip64"):
                    with z.open(name, "w", force_zip64=kind == "zip64") as out:
                        out.write(data)
                else:
                    z.writestr(name, data)


def unpack(path, folder):
    with zipfile.ZipFile(path) as z:
        bad = z.testzip()
        if bad is not None:
            sys.exit("damaged: " + bad)
        for name in z.namelist():
            print(name)
        z.extractall(folder)


if __name__ == "__main__":
    if sys.argv[1] == "pack":
        pack(*sys.argv[2:5])
    else:
        unpack(*sys.argv[2:4])
