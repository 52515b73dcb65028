"""Recompresses finished PNGs with zopflipng: the same pixels in about a
quarter fewer bytes, which a phone on a slow network feels. Lossless; the
colour type may change where a smaller one holds every pixel."""
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor


def shrink(paths):
    def one(path):
        smaller = path + '.zopfli'
        subprocess.run(['zopflipng', '-y', path, smaller], check=True, stdout=subprocess.DEVNULL)
        os.replace(smaller, path)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(one, paths))


def under(folder):
    return sorted(os.path.join(d, f) for d, _dirs, files in os.walk(folder) for f in files if f.endswith('.png'))
