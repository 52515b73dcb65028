"""Rewrites the table of content names in docs/content.md from manifest.txt,
between the two marker lines, so the document always matches the manifest."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from build import read_manifest  # noqa: E402

BEGIN = '<!-- names: made by tools/content/doc_table.py from tools/content/manifest.txt -->'
END = '<!-- end of names -->'

KIND = {'frame': 'frame of "%s.plist"', 'frame+file': 'frame of "%s.plist" and file', 'file': 'file',
        'sheet': 'sprite sheet', 'sound': 'sound effect', 'music': 'music', 'font': 'TrueType font',
        'bitmap-font': 'bitmap font', 'skeleton': 'skeleton stem', 'particles': 'particle emitter',
        'stage': 'stage files'}


def table():
    out = ['| name | kind | size (points) | where used |', '| --- | --- | --- | --- |']
    for name, kind, sheet, size, where in read_manifest():
        k = KIND[kind] % sheet if '%s' in KIND[kind] else KIND[kind]
        out.append('| "%s" | %s | %s | %s |' % (name, k, size.replace('x', ' × ') if size != '-' else '', where))
    return '\n'.join(out)


def main(doc):
    text = open(doc).read()
    a, b = text.index(BEGIN) + len(BEGIN), text.index(END)
    with open(doc, 'w') as f:
        f.write(text[:a] + '\n' + table() + '\n' + text[b:])


if __name__ == '__main__':
    main(sys.argv[1])
