#!/usr/bin/python3
"""Frames a second of the browser build in headless Chromium on SwiftShader, as a 360x740 phone at 3x.

    /usr/bin/python3 bench/browser_frames.py build/web/site
    taskset -c 0,1 /usr/bin/python3 bench/browser_frames.py build/web/site     # two cores

For the lobby and levels 1, 40 and 60: the frames the game drew each second over a few seconds
while it is kept drawing every frame (a still screen draws nothing), and the drawing buffer's scale
it settled at. Then the idle lobby's cost: the CPU seconds every Chromium process spent over 10 s
of the lobby left alone, with the ambient motion on and under reduced motion.
"""

import argparse
import asyncio
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "web"))
import browser_test  # noqa: E402
from browser_test import Chromium, Phone, START_SECONDS  # noqa: E402

SCREENS = [("lobby", ""), ("level 1", "?level=1"), ("level 40", "?level=40"), ("level 60", "?level=60")]
# Long enough for the scale to settle after its first steps, short enough for a bench run.
SETTLE_SECONDS = 4.0
MEASURE_SECONDS = 4.0
IDLE_SECONDS = 10.0
TICKS = os.sysconf("SC_CLK_TCK")

# Frames the page's animation loop ran and frames the game drew, over `seconds`.
COUNT_FRAMES = """
new Promise((done) => {
  const drawn = () => (window.stepfall.status().framesDrawn || 0);
  let ticks = 0;
  const first = drawn();
  const start = performance.now();
  const step = (now) => {
    ++ticks;
    if (now - start < %f) { requestAnimationFrame(step); return; }
    const seconds = (now - start) / 1000;
    const status = window.stepfall.status();
    done({ticks: ticks / seconds, drawn: status.framesDrawn === undefined ? null : (drawn() - first) / seconds,
          scale: status.drawScale === undefined ? null : status.drawScale});
  };
  requestAnimationFrame(step);
})
"""


def browser_cpu_seconds(group):
    """User and system CPU seconds of every process in the browser's process group."""
    total = 0
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # After the name: state, ppid, pgrp, ... utime is the 12th, stime the 13th.
        if int(fields[2]) == group:
            total += int(fields[11]) + int(fields[12])
    return total / TICKS


async def open_screen(phone, query):
    await phone.open(query)
    await phone.wait_for("the game's first screen", "s.screen !== 'none'", START_SECONDS)
    if query:
        status = await phone.wait_for("the level", "s.screen === 'game'")
        if "intro.play" in status["buttons"]:
            await browser_test.close_intro_card(phone)


async def keep_drawing(phone, on):
    await phone.page.evaluate("window.stepfall.keepDrawing ? (window.stepfall.keepDrawing(%s), true) : false"
                              % ("true" if on else "false"))


async def frame_rates(phone):
    rows = []
    for name, query in SCREENS:
        await open_screen(phone, query)
        await keep_drawing(phone, True)
        await phone.page.evaluate(COUNT_FRAMES % (SETTLE_SECONDS * 1000), await_promise=True)
        counted = await phone.page.evaluate(COUNT_FRAMES % (MEASURE_SECONDS * 1000), await_promise=True)
        await keep_drawing(phone, False)
        rows.append((name, counted))
        drawn = "-" if counted["drawn"] is None else f"{counted['drawn']:.1f}"
        scale = "-" if counted["scale"] is None else f"{counted['scale']:.2f}"
        print(f"{name:10} {counted['ticks']:6.1f} page frames/s {drawn:>6} drawn/s  scale {scale}", flush=True)
    return rows


async def idle_lobby(phone, group, reduced):
    await phone.page.call("Emulation.setEmulatedMedia", features=[
        {"name": "prefers-reduced-motion", "value": "reduce" if reduced else "no-preference"}])
    await open_screen(phone, "")
    # The first frames make the programs ready; the idle cost is what comes after.
    await phone.frames(30)
    await asyncio.sleep(2.0)
    before = browser_cpu_seconds(group)
    started = time.monotonic()
    await asyncio.sleep(IDLE_SECONDS)
    spent = browser_cpu_seconds(group) - before
    elapsed = time.monotonic() - started
    label = "reduced motion" if reduced else "ambient motion"
    print(f"idle lobby, {label}: {spent:.2f} CPU s over {elapsed:.1f} s ({spent / elapsed:.2f} cores)", flush=True)


async def run(site):
    server = browser_test.serve_site.serve_in_background(site)
    address = "http://127.0.0.1:%d/" % server.server_address[1]
    browser = Chromium("/dev/null")
    try:
        page = await browser.page()
        phone = Phone(page, address, Path("/tmp"))
        await phone.set_up()
        print(f"cores: {len(os.sched_getaffinity(0))}", flush=True)
        await frame_rates(phone)
        for reduced in (False, True):
            await idle_lobby(phone, os.getpgid(browser.process.pid), reduced)
        await page.close()
    finally:
        browser.close()
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", type=Path, help="the built site, build/web/site")
    args = parser.parse_args()
    asyncio.run(run(args.site))


if __name__ == "__main__":
    main()
