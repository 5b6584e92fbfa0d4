#!/usr/bin/env python3
"""The browser edition's budgets: the whole page at most 250 KB gzipped, and the time from
navigation to the first drawn socket within 1.5 times that of an empty page that loads the same
WebAssembly core, both in this machine's headless Chromium from file://; and a book of 1000
channels made without a task that holds the page longer than 200 ms.
   bench/web_budget.py [PAGE_DIR]     (default build-web/page; scripts/web.sh build makes it)
Prints the sizes and the times of alternating loads; exit status 1 when a budget is exceeded.
On a shared machine other work only ever adds to a load's time, and adds to one page's loads
more than to the other's when it comes and goes: the budget is judged on the fastest load of
each page, the one least disturbed, and the medians are shown beside it."""
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SIZE_BUDGET = 250 * 1024
TIME_FACTOR = 1.5
LOADS = 15
BOOK_CHANNELS = 1000
BOOK_RUNS = 3
LONGEST_TASK_MS = 200  # the page still answers a tap
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--window-size=1280,1024"]
EMPTY = """<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>leer</title></head>
<body><script src="core.js"></script>
<script>DiodenmatrixCore().then(() => performance.mark('dm-core-ready'));</script></body></html>
"""


def mark_time(driver, url, mark):
    driver.get("about:blank")
    driver.get(url)
    for _ in range(400):
        t = driver.execute_script(
            f"const m = performance.getEntriesByName('{mark}'); return m.length ? m[0].startTime : null")
        if t is not None:
            return t
        driver.implicitly_wait(0)
    raise SystemExit(f"web_budget: {url} never reached {mark}")


def book_time(driver, url, path):
    """The time from choosing a list of BOOK_CHANNELS channels to its pages, and the longest
    task in between, as Chromium's long-task entries (50 ms or more) report them."""
    path.write_text("Location,Name,Frequency\n" + "".join(
        f"{i + 1},K{i + 1},{144 + (i * 12500 % 2000000) / 1e6:.4f}\n" for i in range(BOOK_CHANNELS)))
    mark_time(driver, url, "dm-socket-drawn")
    driver.execute_script(
        "window.dmLongest = 0;"
        "new PerformanceObserver((l) => l.getEntries().forEach((e) => {"
        "  window.dmLongest = Math.max(window.dmLongest, e.duration); })).observe({type: 'longtask'});"
        "document.querySelector('input[name=rgRaster][value=\"0\"]').click();"
        "document.getElementById('openBook').click();")
    start = driver.execute_script("return performance.now()")
    driver.find_element("id", "bookFile").send_keys(str(path))
    for _ in range(2000):
        if driver.execute_script("return document.body.dataset.book"):
            break
        time.sleep(0.01)
    else:
        raise SystemExit("web_budget: the book's pages were never made")
    end = driver.execute_script("return performance.now()")
    return end - start, driver.execute_script("return window.dmLongest")


def main():
    page = Path(sys.argv[1] if len(sys.argv) > 1 else "build-web/page").resolve()
    sizes = {f.name: len(gzip.compress(f.read_bytes(), 9)) for f in sorted(page.iterdir())}
    total = sum(sizes.values())
    for name, size in sizes.items():
        print(f"  {name:16} {size / 1024:7.1f} KB gzipped")
    print(f"page: {total / 1024:.1f} KB gzipped (budget {SIZE_BUDGET // 1024} KB)")

    work = Path(tempfile.mkdtemp(prefix="dm-web-budget-"))
    try:
        shutil.copytree(page, work / "page")
        (work / "page" / "empty.html").write_text(EMPTY)
        options = webdriver.ChromeOptions()
        for flag in FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + str(work / "profile"))
        options.binary_location = "/usr/bin/chromium"
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            full, empty = [], []
            page_url = (work / "page" / "index.html").as_uri()
            empty_url = (work / "page" / "empty.html").as_uri()
            mark_time(driver, page_url, "dm-socket-drawn")  # warm the file cache once
            for _ in range(LOADS):
                full.append(mark_time(driver, page_url, "dm-socket-drawn"))
                empty.append(mark_time(driver, empty_url, "dm-core-ready"))
            books = [book_time(driver, page_url, work / "liste.csv") for _ in range(BOOK_RUNS)]
        finally:
            driver.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    f, e = min(full), min(empty)
    print(f"navigation to the first drawn socket: {f:.1f} ms (fastest of {LOADS}, median "
          f"{statistics.median(full):.1f}); empty page with the same core: {e:.1f} ms (median "
          f"{statistics.median(empty):.1f}); ratio {f / e:.2f} (budget {TIME_FACTOR}); "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    made, longest = min(books)
    print(f"book of {BOOK_CHANNELS} channels: pages made in {made:.0f} ms, longest task "
          + (f"{longest:.0f} ms" if longest else "under 50 ms (none reported)")
          + f" (fastest of {BOOK_RUNS}; budget {LONGEST_TASK_MS} ms)")
    ok = total <= SIZE_BUDGET and f <= TIME_FACTOR * e and longest <= LONGEST_TASK_MS
    print("within budget" if ok else "OVER BUDGET")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
