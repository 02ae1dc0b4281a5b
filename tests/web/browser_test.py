#!/usr/bin/python3
"""Plays the browser build in headless Chromium over the DevTools protocol, on an emulated phone.

Run by `scripts/web --test` with Debian's python3 and python3-websockets:

    /usr/bin/python3 tests/web/browser_test.py build/web/site --screens build/web/screens

A fresh browser profile per run, the site served on 127.0.0.1, a 360x740 screen at 3x with touch.
The game's state is read from its status object (`window.stepfall.status()`, which the game builds
each time it is called), never guessed from pixels; screenshots are kept for a person to look at. Every
wait polls a state with a generous deadline, so a slow machine (SwiftShader on two cores) is only
slower, never red.
"""

import argparse
import asyncio
import base64
import contextlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.request
from pathlib import Path

import websockets

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "web"))
import serve_site  # noqa: E402

CHROMIUM = os.environ.get("STEPFALL_CHROMIUM", "/usr/bin/chromium")
PHONE = {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True}
# SwiftShader compiles the shaders and the wasm on the CPU: the first frame can take long on 2 cores.
START_SECONDS = 240.0
STATE_SECONDS = 90.0
POLL_SECONDS = 0.1
# How long a tap may take to show before it is made again.
TAP_SECONDS = 5.0
# The game builds its state each time this is called, from its first frame on.
STATUS = "(window.stepfall && window.stepfall.status ? window.stepfall.status() : null)"
CONTENT = Path(__file__).resolve().parents[2] / "content"
# Wraps the 2D canvases' fillText, so a test can see each text the game has the browser draw and
# the direction it was drawn in.
RECORD_TEXTS = """
window.stepfallDrawnTexts = [];
for (const kind of [window.CanvasRenderingContext2D, window.OffscreenCanvasRenderingContext2D]) {
  if (!kind) continue;
  const fill = kind.prototype.fillText;
  kind.prototype.fillText = function (text, x, y, ...rest) {
    window.stepfallDrawnTexts.push({ text: String(text), direction: this.direction });
    return fill.call(this, text, x, y, ...rest);
  };
}
"""


class TestFailure(Exception):
    pass


class DevTools:
    """One page's DevTools connection: calls with their answers, and the console's lines."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.pending = {}
        self.console = []
        self.reader = asyncio.ensure_future(self.read())

    async def read(self):
        async for text in self.socket:
            message = json.loads(text)
            if "id" in message:
                future = self.pending.pop(message["id"], None)
                if future is not None and not future.done():
                    future.set_result(message)
            elif message.get("method") == "Runtime.consoleAPICalled":
                parts = [str(arg.get("value", arg.get("description", ""))) for arg in message["params"]["args"]]
                self.console.append(" ".join(parts))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get("description", details["text"]))

    async def call(self, method, **params):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.pending[self.next_id] = future
        await self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        answer = await asyncio.wait_for(future, STATE_SECONDS)
        if "error" in answer:
            raise TestFailure(f"{method}: {answer['error'].get('message')}")
        return answer["result"]

    async def evaluate(self, expression, await_promise=False):
        result = await self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                                 awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise TestFailure(details.get("exception", {}).get("description", details["text"]))
        return result["result"].get("value")

    async def poll(self, what, expression, seconds=STATE_SECONDS):
        """Evaluates `expression` (a promise is awaited) until it gives a true value, which it returns."""
        deadline = time.monotonic() + seconds
        last = None
        while time.monotonic() < deadline:
            try:
                last = await self.evaluate(expression, await_promise=True)
            except TestFailure as error:
                last = str(error)
            else:
                if last:
                    return last
            await asyncio.sleep(POLL_SECONDS)
        raise TestFailure(f"{what}: not within {seconds:.0f} s (last: {last!r})")

    async def close(self):
        self.reader.cancel()
        await self.socket.close()


class Chromium:
    """Headless Chromium with WebGL2 on SwiftShader and a profile of its own, on 127.0.0.1."""

    def __init__(self, log_path):
        self.profile = Path(tempfile.mkdtemp(prefix="stepfall-chromium-"))
        self.log = open(log_path, "w", encoding="utf-8")
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--no-sandbox", "--remote-debugging-port=0", f"--user-data-dir={self.profile}", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "about:blank"],
            stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, start_new_session=True)

    async def page(self):
        port_file = self.profile / "DevToolsActivePort"
        deadline = time.monotonic() + START_SECONDS
        while not (port_file.exists() and len(port_file.read_text().split()) >= 2):
            if self.process.poll() is not None:
                raise TestFailure(f"chromium ended with status {self.process.returncode}; see {self.log.name}")
            if time.monotonic() > deadline:
                raise TestFailure("chromium did not open its DevTools port")
            await asyncio.sleep(POLL_SECONDS)
        port = port_file.read_text().split()[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=30) as answer:
            targets = json.load(answer)
        url = next(target["webSocketDebuggerUrl"] for target in targets if target["type"] == "page")
        return DevTools(await websockets.connect(url, max_size=None, ping_interval=None))

    def close(self):
        # The browser's helpers (GPU, renderers) share its process group: ending the group ends them all.
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Phone:
    """The emulated phone and the game on it: touches in CSS pixels, the game's state, pictures."""

    def __init__(self, page, address, screens, site):
        self.page = page
        self.address = address
        self.screens = screens
        # The copy of the site being served, which a test may change between two visits.
        self.site = site

    async def set_up(self):
        await self.page.call("Runtime.enable")
        await self.page.call("Page.enable")
        await self.page.call("Emulation.setDeviceMetricsOverride", **PHONE)
        await self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    async def open(self, query=""):
        await self.page.call("Page.navigate", url=self.address + query)
        await self.page.poll("the page", "document.readyState === 'complete'")

    async def fresh_visit(self, query=""):
        """A first visit: the site's storage, caches and service worker are cleared, then it opens."""
        await self.page.call("Page.navigate", url="about:blank")
        await self.page.poll("the blank page", "location.href === 'about:blank'")
        await self.page.call("Storage.clearDataForOrigin", origin=self.address.rstrip("/"), storageTypes="all")
        await self.open(query)

    @contextlib.asynccontextmanager
    async def injected(self, source):
        """Runs `source` before the page's own scripts on every page opened meanwhile."""
        script = await self.page.call("Page.addScriptToEvaluateOnNewDocument", source=source)
        try:
            yield
        finally:
            await self.page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])

    async def reload(self):
        await self.page.call("Page.reload", ignoreCache=False)
        await self.page.poll("the page again", "document.readyState === 'complete'")

    async def watch(self, what, value, seconds=STATE_SECONDS):
        """Waits until `value` (JavaScript over `s`, the status object) is true and returns it. A
        message on the page (the game stopped, a download failed) ends the wait at once."""
        expression = (f"(() => {{ const m = document.getElementById('message'); if (m && !m.hidden) "
                      f"return {{page: m.textContent}}; const s = {STATUS}; "
                      f"const v = s ? ({value}) : null; return v ? {{value: v}} : null; }})()")
        found = await self.page.poll(what, expression, seconds)
        if "page" in found:
            raise TestFailure(f"{what}: the page says {found['page']!r}")
        return found["value"]

    async def wait_for(self, what, condition, seconds=STATE_SECONDS):
        """Waits until `condition` holds of the status object `s`; returns the status."""
        return json.loads(await self.watch(what, f"({condition}) && JSON.stringify(s)", seconds))

    async def frames(self, count):
        """Lets the page draw `count` frames: the game reads input once per frame."""
        await self.page.evaluate(
            "new Promise((done) => { let left = %d; const step = () => --left > 0 ? requestAnimationFrame(step) "
            ": done(true); requestAnimationFrame(step); })" % count, await_promise=True)

    async def touch(self, kind, x=None, y=None):
        points = [] if x is None else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        await self.page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    async def tap(self, x, y):
        await self.touch("touchStart", x, y)
        await self.frames(2)
        await self.touch("touchEnd")
        await self.frames(2)

    async def press(self, name, then, seconds=STATE_SECONDS):
        """Taps the middle of the named control until `then` (over the status `s`) holds; returns the
        status. A control can be listed while its panel still slides in and takes no tap, so a tap
        that changed nothing is made again. The status gives the control as fractions of the canvas
        from its top left corner."""
        deadline = time.monotonic() + seconds
        while True:
            where = await self.watch(f"the control '{name}' on screen",
                                     f"({then}) ? [] : s.buttons && s.buttons[{json.dumps(name)}]",
                                     max(1.0, deadline - time.monotonic()))
            if where:
                box = await self.page.evaluate(
                    "(() => { const r = document.getElementById('canvas').getBoundingClientRect(); "
                    "return {x: r.left, y: r.top, width: r.width, height: r.height}; })()")
                await self.tap(box["x"] + where[0] * box["width"], box["y"] + where[1] * box["height"])
            try:
                return await self.wait_for(f"the tap on '{name}' taken", then, min(TAP_SECONDS, seconds))
            except TestFailure:
                if time.monotonic() > deadline:
                    raise

    async def swipe(self, start, delta, steps=6):
        # Each part of the swipe gets frames of its own, so the game reads the press, the moves and
        # the release in order even when frames come slowly.
        x, y = start
        await self.touch("touchStart", x, y)
        await self.frames(2)
        for step in range(1, steps + 1):
            await self.touch("touchMove", x + delta[0] * step / steps, y + delta[1] * step / steps)
            await self.frames(1)
        await self.frames(1)
        await self.touch("touchEnd")
        await self.frames(2)

    async def screenshot(self, name, clip=None):
        params = {"format": "png"}
        if clip is not None:
            params["clip"] = {**clip, "scale": 1}
        picture = await self.page.call("Page.captureScreenshot", **params)
        path = self.screens / f"{name}.png"
        path.write_bytes(base64.b64decode(picture["data"]))
        return path


# The swipe (in CSS pixels, y down) that walks a character one cube: the camera looks at the board
# from a corner, so the grid's rows and columns run along the screen's diagonals.
SWIPE = {"right": (70, -70), "down": (70, 70), "up": (-70, -70), "left": (-70, 70)}
STEP = {"right": (0, 1), "down": (1, 0), "up": (-1, 0), "left": (0, -1)}
# Level 1 from the start cell: every cube once, ending on the finish.
LEVEL_1_WIN = ["right", "right", "down", "down", "left", "left"]
# Level 1: a step down from the first cube to its right falls into the hole.
LEVEL_1_FALL = ["right", "down"]


async def walk(phone, direction):
    """One swipe; waits until the character has arrived one cube on. Returns the status then."""
    before = await phone.wait_for("the character ready to walk", "s.screen === 'game' && s.playersReady")
    # The character takes a swipe anywhere on the screen; the middle is clear of the controls.
    await phone.swipe((PHONE["width"] / 2, PHONE["height"] / 2), SWIPE[direction])
    row, column = before["players"][0]
    target = [row + STEP[direction][0], column + STEP[direction][1]]
    return await phone.wait_for(f"the character one cube {direction}",
                                f"s.screen !== 'game' || (s.players.length === 1 && s.players[0][0] === {target[0]} && "
                                f"s.players[0][1] === {target[1]} && (s.playersReady || s.sunkCubes > {before['sunkCubes']}))")


async def close_intro_card(phone):
    """Level 1 opens with its card: its play control lets the character go."""
    return await phone.press("intro.play", "s.screen === 'game' && s.level === 1 && s.playersReady")


async def start_level_1(phone):
    await phone.press("lobby.play", "s.screen === 'levels'")
    await phone.press("1", "s.screen === 'game' && s.level === 1")
    return await close_intro_card(phone)


def prefer_languages(*locales):
    """A script that makes the browser prefer `locales`, most wanted first."""
    return f"Object.defineProperty(navigator, 'languages', {{get: () => {json.dumps(list(locales))}}});"


HIDE_WEBGL2 = ("const real = HTMLCanvasElement.prototype.getContext;"
               "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
               "  return kind === 'webgl2' ? null : real.call(this, kind, ...rest); };")


async def test_without_webgl2_the_page_says_so(phone):
    # In the browser's language: the first of its languages the game ships.
    for locales, language, words in ((["en-US"], "English", "WebGL2"), (["de-DE", "en"], "German", "braucht WebGL2"),
                                     (["pl-PL", "ar"], "Arabic", "WebGL2")):
        async with phone.injected(HIDE_WEBGL2), phone.injected(prefer_languages(*locales)):
            await phone.open()
            text = await phone.page.poll("the message for a browser without WebGL2",
                                         "!document.getElementById('message').hidden && "
                                         "document.getElementById('message').textContent")
            wanted = await phone.page.evaluate(f"window.stepfallPageTexts[{json.dumps(language)}].noWebGL2")
            if text != wanted or words not in text:
                raise TestFailure(f"a browser preferring {locales} reads {text!r}, not the {language} message")
            await phone.screenshot(f"no_webgl2_{language}")


async def test_manifest_and_icons(phone):
    await phone.open()
    manifest = await phone.page.evaluate("fetch('manifest.webmanifest').then((r) => r.json())", await_promise=True)
    for key, value in (("display", "standalone"), ("orientation", "any"), ("name", "Stepfall")):
        if manifest.get(key) != value:
            raise TestFailure(f"the manifest's {key} is {manifest.get(key)!r}, not {value!r}")
    for icon in manifest["icons"]:
        size = await phone.page.evaluate(
            "new Promise((done) => { const image = new Image(); image.onload = () => done(image.naturalWidth + 'x' + "
            f"image.naturalHeight); image.onerror = () => done('broken'); image.src = {json.dumps(icon['src'])}; }})",
            await_promise=True)
        if size != icon["sizes"]:
            raise TestFailure(f"{icon['src']} is {size}, the manifest says {icon['sizes']}")


async def test_lobby_appears(phone):
    await phone.open()
    await phone.wait_for("the lobby", "s.screen === 'lobby'", START_SECONDS)
    await phone.page.poll("the loading bar gone", "document.getElementById('loading').classList.contains('done')")
    # The first few frames show only the night sky while the lobby's shaders are made ready.
    await phone.frames(8)
    await phone.screenshot("lobby")


async def test_audio_runs_after_the_first_touch(phone):
    # Headless Chromium lets a page start audio without a touch, whatever its autoplay policy says,
    # so this shows the touch finds the context running, not that the touch started it.
    await phone.wait_for("the game's audio", "s.audio")
    await phone.tap(5, 5)
    await phone.wait_for("the audio context running", "s.audio === 'running'")


async def test_play_then_level_1(phone):
    await start_level_1(phone)
    await phone.screenshot("level_1")


async def test_a_diagonal_swipe_walks_one_cube_and_the_cube_left_sinks(phone):
    before = await phone.wait_for("level 1 ready to play", "s.screen === 'game' && s.playersReady")
    after = await walk(phone, LEVEL_1_WIN[0])
    await phone.wait_for("the cube left behind sunk", f"s.sunkCubes === {before['sunkCubes'] + 1} && "
                         f"s.cubes === {before['cubes'] - 1}")
    await phone.screenshot("one_step")
    if after["screen"] != "game":
        raise TestFailure(f"one step on level 1 left the game for {after['screen']!r}")


async def test_progress_survives_a_reload(phone):
    for direction in LEVEL_1_WIN[1:]:
        await walk(phone, direction)
    # A won level hands over to the next one.
    await phone.wait_for("level 1 won: level 2 on", "s.screen === 'game' && s.level === 2")
    await phone.screenshot("level_1_won")
    await phone.reload()
    await phone.wait_for("the lobby after the reload", "s.screen === 'lobby'", START_SECONDS)
    await phone.press("lobby.play", "s.screen === 'levels'")
    await phone.watch("level 2 still open after the reload", "s.buttons && s.buttons['2']")


async def test_a_second_visit_plays_offline(phone):
    await phone.page.poll("the service worker active", "navigator.serviceWorker.getRegistration()"
                          ".then((r) => r !== undefined && r.active !== null)")
    await phone.page.call("Network.enable")
    await phone.page.call("Network.emulateNetworkConditions", offline=True, latency=0,
                          downloadThroughput=-1, uploadThroughput=-1)
    try:
        await phone.open()
        await phone.wait_for("the lobby offline", "s.screen === 'lobby'", START_SECONDS)
        await phone.screenshot("offline_lobby")
    finally:
        await phone.page.call("Network.emulateNetworkConditions", offline=False, latency=0,
                              downloadThroughput=-1, uploadThroughput=-1)


async def test_arabic_game_over_reads_right_to_left(phone):
    game_over = json.loads((CONTENT / "Languages" / "Arabic.json").read_text(encoding="utf-8"))["gameover"]
    recorder = await phone.page.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_TEXTS)
    try:
        await phone.open("?level=1&language=Arabic")
        await phone.wait_for("level 1 in Arabic", "s.screen === 'game' && s.level === 1", START_SECONDS)
        await close_intro_card(phone)
        for direction in LEVEL_1_FALL:
            await walk(phone, direction)
        # The text may be broken into lines, each drawn on its own.
        drawn = await phone.watch("the game-over text drawn", "(() => { const found = window.stepfallDrawnTexts.filter("
                                  f"(t) => t.text.trim().length > 2 && {json.dumps(game_over)}.includes(t.text.trim())); "
                                  "return found.length ? found : null; })()")
        directions = sorted({text["direction"] for text in drawn})
        if directions != ["rtl"]:
            raise TestFailure(f"the game-over text {game_over!r} was drawn {directions}, not right to left")
        await phone.screenshot("game_over_Arabic")
        width, height = PHONE["width"], PHONE["height"]
        await phone.screenshot("game_over_Arabic_middle", {"x": 0, "y": height / 4, "width": width, "height": height / 2})
    finally:
        await phone.page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=recorder["identifier"])


async def test_the_page_zooms_and_the_canvas_keeps_its_touches(phone):
    viewport = await phone.page.evaluate("document.querySelector('meta[name=viewport]').content")
    if "user-scalable=no" in viewport or "maximum-scale" in viewport:
        raise TestFailure(f"the viewport forbids zoom: {viewport!r}")
    touches = await phone.page.evaluate("getComputedStyle(document.getElementById('canvas')).touchAction")
    if touches != "none":
        raise TestFailure(f"the canvas lets the browser have its touches ({touches!r}): swipes would scroll or zoom")


async def test_the_page_speaks_every_shipped_language(phone):
    texts = await phone.page.evaluate("window.stepfallPageTexts")
    keys = set(texts["English"])
    for file in sorted((CONTENT / "Languages").glob("*.json")):
        missing = sorted(keys - set(texts.get(file.stem, {})))
        if missing:
            raise TestFailure(f"the page has no {', '.join(missing)} in {file.stem}, which the game ships")


async def test_address_options_stand_alone_and_languages_go_by_name_or_code(phone):
    # (address, languages the browser prefers, the level started or None for the lobby, the game's language)
    cases = (
        ("?language=arabic&level=2", ["en-US"], 2, "ar"),
        ("?language=AR", ["en-US"], None, "ar"),
        ("?language=klingon&level=2", ["en-US"], 2, "en"),
        ("?level=zero&language=tr", ["en-US"], None, "tr"),
        ("?bogus=1&level=3", ["en-US"], 3, "en"),
        ("", ["pl-PL", "pt-BR", "de-DE"], None, "de"),
    )
    for query, locales, level, code in cases:
        async with phone.injected(prefer_languages(*locales)):
            await phone.open(query)
            screen = f"s.screen === 'game' && s.level === {level}" if level else "s.screen === 'lobby'"
            await phone.wait_for(f"{query or locales} on its screen", screen, START_SECONDS)
            # The game names its language to the page before its first frame.
            shown = await phone.page.evaluate("document.documentElement.lang")
            if shown != code:
                raise TestFailure(f"{query or locales} plays in {shown!r}, not {code!r}")


HANG_INDEXED_DB = "IDBFactory.prototype.open = function () { return {}; };"


async def test_a_hung_storage_starts_without_it_and_says_so(phone):
    async with phone.injected(HANG_INDEXED_DB):
        await phone.fresh_visit()
        started = time.monotonic()
        await phone.wait_for("the lobby without storage", "s.screen === 'lobby' && s.storage === 'memory'", START_SECONDS)
        lobby = time.monotonic() - started
        waited = await phone.page.evaluate(
            "performance.getEntriesByName('stepfall-storage-settled')[0].startTime - "
            "performance.getEntriesByName('stepfall-storage-asked')[0].startTime")
        # The page waits its 3 s for IndexedDB with nothing else to do, so a busy machine only
        # makes the rest of the start slower.
        if not 2500 <= waited <= 5000:
            raise TestFailure(f"the game waited {waited:.0f} ms for a storage that never answers")
        await expect_notice(phone, "storageLost")
        print(f"     the lobby came {lobby:.1f} s after the page opened, {waited / 1000:.1f} s of it waiting "
              "for the storage", flush=True)
        await phone.frames(8)
        await phone.screenshot("lobby_without_storage")


async def expect_notice(phone, key):
    wanted = await phone.page.evaluate(f"window.stepfallSite.text({json.dumps(key)})")
    await phone.page.poll(f"the notice {wanted!r}", "!document.getElementById('notice').hidden && "
                          f"document.getElementById('notice').textContent === {json.dumps(wanted)}")


async def test_a_full_storage_says_so_and_keeps_the_progress_in_memory(phone):
    await phone.fresh_visit()
    await phone.wait_for("the lobby with its storage", "s.screen === 'lobby' && s.storage === 'kept'", START_SECONDS)
    origin = phone.address.rstrip("/")
    await phone.page.call("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=1000)
    try:
        await start_level_1(phone)
        for direction in LEVEL_1_WIN:
            await walk(phone, direction)
        await phone.wait_for("level 1 won: level 2 on", "s.screen === 'game' && s.level === 2")
        await expect_notice(phone, "storageLost")
        await phone.screenshot("storage_full")
        await phone.page.evaluate("history.back()")
        await phone.wait_for("the level list", "s.screen === 'levels'")
        await phone.watch("level 2 open in memory", "s.buttons && s.buttons['2']")
    finally:
        await phone.page.call("Storage.overrideQuotaForOrigin", origin=origin)


MUSIC_FETCHED = "performance.getEntriesByType('resource').filter((e) => e.name.includes('/music/')).map((e) => e.name)"


async def test_no_music_is_fetched_before_the_first_touch(phone):
    await phone.fresh_visit()
    await phone.wait_for("the lobby", "s.screen === 'lobby'", START_SECONDS)
    # The lobby asks for its music as it starts; a few frames more give a fetch the time to show.
    await phone.frames(30)
    early = await phone.page.evaluate(MUSIC_FETCHED)
    if early:
        raise TestFailure(f"music fetched before any touch: {early}")
    await phone.tap(5, 5)
    await phone.page.poll("the lobby's music fetched after the touch", f"{MUSIC_FETCHED}.length > 0")


async def test_back_on_the_level_list_goes_to_the_lobby_and_the_page_stays(phone):
    await phone.open()
    await phone.wait_for("the lobby", "s.screen === 'lobby'", START_SECONDS)
    await phone.page.poll("the lobby announced", "document.getElementById('announcer').textContent === "
                          "window.stepfallPageTexts.English.lobby")
    await phone.press("lobby.play", "s.screen === 'levels'")
    await phone.page.poll("the level list announced", "document.getElementById('announcer').textContent === "
                          "window.stepfallPageTexts.English.levels")
    await phone.page.evaluate("window.stepfallSamePage = true; history.back()")
    await phone.wait_for("the lobby after going back", "s.screen === 'lobby'")
    if not await phone.page.evaluate("window.stepfallSamePage === true && location.href.startsWith("
                                     f"{json.dumps(phone.address)})"):
        raise TestFailure("going back from the level list left the page")
    # Into a level and back twice: the level list, then the lobby, still on the page.
    await start_level_1(phone)
    await phone.page.poll("the level announced", "document.getElementById('announcer').textContent === "
                          "'Level 1, Steps: 0'")
    for screen in ("levels", "lobby"):
        await phone.page.evaluate("history.back()")
        await phone.wait_for(f"the {screen} after going back", f"s.screen === '{screen}'")
    if not await phone.page.evaluate("window.stepfallSamePage === true"):
        raise TestFailure("going back from a level left the page")


async def test_an_update_is_announced_on_the_next_visit(phone):
    worker = phone.site / "sw.js"
    original = worker.read_text(encoding="utf-8")
    await phone.fresh_visit()
    await phone.wait_for("the lobby", "s.screen === 'lobby'", START_SECONDS)
    await phone.page.poll("the first version's worker in control", "navigator.serviceWorker.controller !== null")
    old_caches = await phone.page.evaluate("caches.keys()", await_promise=True)
    try:
        # A new build between the two visits: its worker names a cache of its own.
        worker.write_text(original.replace('const CACHE = CACHE_PREFIX + "', 'const CACHE = CACHE_PREFIX + "next-'),
                          encoding="utf-8")
        await phone.open()
        await phone.wait_for("the lobby of the second visit", "s.screen === 'lobby'", START_SECONDS)
        await phone.page.poll("the new version offered", "!document.getElementById('update').hidden && "
                              "document.getElementById('update-text').textContent === "
                              "window.stepfallPageTexts.English.updateReady")
        await phone.frames(8)
        await phone.screenshot("update_ready")
        await phone.page.evaluate("window.stepfallSamePage = true; document.getElementById('update-load').click()")
        await phone.page.poll("the page loaded again", "window.stepfallSamePage === undefined && "
                              "document.readyState === 'complete'")
        await phone.wait_for("the lobby of the new version", "s.screen === 'lobby'", START_SECONDS)
        caches = await phone.page.evaluate("caches.keys()", await_promise=True)
        if [name for name in caches if name in old_caches] or not any("next-" in name for name in caches):
            raise TestFailure(f"after the update the caches are {caches}, before it {old_caches}")
    finally:
        worker.write_text(original, encoding="utf-8")


# Frames the game drew so far (the canvas keeps its last frame while nothing changes).
FRAMES_DRAWN = "(window.stepfall.status().framesDrawn)"
# Counts the frames the game draws over `seconds` of the page's own clock.
DRAWN_OVER = """
new Promise((done) => {
  const first = %s;
  const start = performance.now();
  const step = (now) => now - start < %d ? requestAnimationFrame(step) : done(%s - first);
  requestAnimationFrame(step);
})
"""
CANVAS_CONTEXT = "document.getElementById('canvas').getContext('webgl2')"
PICTURE_LOST = "(() => { const c = document.getElementById('picture-lost'); return c && !c.hidden ? c.textContent : ''; })()"


async def drawn_over(phone, seconds):
    return await phone.page.evaluate(DRAWN_OVER % (FRAMES_DRAWN, seconds * 1000, FRAMES_DRAWN), await_promise=True)


async def test_the_idle_lobby_under_reduced_motion_draws_nothing(phone):
    await phone.page.call("Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
    try:
        await phone.open()
        await phone.wait_for("the lobby", "s.screen === 'lobby'", START_SECONDS)
        # The lobby's first frames make its programs ready and fade it in; then nothing moves.
        deadline = time.monotonic() + STATE_SECONDS
        while await drawn_over(phone, 0.5) > 0:
            if time.monotonic() > deadline:
                raise TestFailure("the lobby under reduced motion never stopped drawing")
        drawn = await drawn_over(phone, 2)
        if drawn != 0:
            raise TestFailure(f"the idle lobby drew {drawn} frames in 2 s under reduced motion")
        await phone.screenshot("lobby_reduced_motion")
    finally:
        await phone.page.call("Emulation.setEmulatedMedia", features=[
            {"name": "prefers-reduced-motion", "value": "no-preference"}])


async def test_a_lost_context_comes_back_where_play_stood(phone):
    before = await phone.wait_for("level 1 in play", "s.screen === 'game' && s.playersReady")
    shown = await phone.screenshot("before_context_loss")
    await phone.page.evaluate(f"(window.stepfallLoseContext = {CANVAS_CONTEXT}.getExtension('WEBGL_lose_context'))"
                              ".loseContext(), true")
    text = await phone.page.poll("the words while the picture is lost", PICTURE_LOST)
    if "Restoring" not in text:
        raise TestFailure(f"the page says {text!r} while the picture is lost")
    lost = await phone.wait_for("the game while its picture is lost", "true")
    drawn = await phone.page.evaluate(FRAMES_DRAWN)
    await phone.page.evaluate("window.stepfallLoseContext.restoreContext(), true")
    await phone.page.poll("the words gone", f"!{PICTURE_LOST}")
    after = await phone.wait_for("the level drawn again", f"s.framesDrawn > {drawn} && s.screen === 'game'")
    for key in ("level", "players", "cubes", "sunkCubes"):
        if not before[key] == lost[key] == after[key]:
            raise TestFailure(f"{key} was {before[key]!r}, {lost[key]!r} while lost and {after[key]!r} after")
    await phone.frames(10)
    again = await phone.screenshot("after_context_loss")
    # A blank canvas is a picture of a few bytes; the level drawn again is as rich as before.
    if again.stat().st_size < shown.stat().st_size // 2:
        raise TestFailure(f"after the context came back the screen is {again.stat().st_size} bytes of picture, "
                          f"before it {shown.stat().st_size}")


async def test_a_lost_context_that_never_comes_back_offers_a_reload(phone):
    await phone.open()
    await phone.wait_for("the lobby", "s.screen === 'lobby'", START_SECONDS)
    await phone.page.evaluate(f"{CANVAS_CONTEXT}.getExtension('WEBGL_lose_context').loseContext(), true")
    await phone.page.poll("the reload control", "document.querySelector('#picture-lost button') !== null")
    await phone.screenshot("context_lost_for_good")
    await phone.page.evaluate("document.querySelector('#picture-lost button').click(), true")
    await phone.wait_for("the lobby after the reload", "s.screen === 'lobby' && s.framesDrawn > 0", START_SECONDS)


# The saved progress as the game keeps it in IndexedDB (Emscripten's IDBFS: one entry per file of the
# saved folder), written from a page of the site that runs no game, so that no save of the game's
# overwrites it before the next visit reads it in.
def stored_progress(last_level):
    prefs = json.dumps(json.dumps({"player.last.level": last_level}))
    return f"""new Promise((done, failed) => {{
  const open = indexedDB.open('/saved', 21);
  open.onupgradeneeded = () => {{
    open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {{unique: false}});
  }};
  open.onerror = () => failed(String(open.error));
  open.onsuccess = () => {{
    const db = open.result;
    const write = db.transaction(['FILE_DATA'], 'readwrite');
    write.objectStore('FILE_DATA').put(
        {{timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode({prefs})}}, '/saved/prefs.json');
    write.oncomplete = () => {{ db.close(); done(true); }};
    write.onerror = () => failed(String(write.error));
  }};
}})"""


# The level buttons that lie wholly on the canvas (the status gives each by its middle and size).
WHOLE_LEVEL_BUTTONS = ("Object.entries(s.buttons || {}).filter(([name, b]) => /^[0-9]+$/.test(name) && "
                       "b[0] - b[2] / 2 >= 0 && b[0] + b[2] / 2 <= 1 && b[1] - b[3] / 2 >= 0 && "
                       "b[1] + b[3] / 2 <= 1).length")


async def test_the_level_list_upright_shows_four_whole_buttons(phone):
    # Twenty levels won: however the list is reached, four of its buttons or more show whole.
    try:
        for width, height in ((360, 740), (412, 915)):
            await phone.page.call("Emulation.setDeviceMetricsOverride", **{**PHONE, "width": width, "height": height})
            for language in ("English", "Arabic"):
                await phone.page.call("Page.navigate", url="about:blank")
                await phone.page.poll("the blank page", "location.href === 'about:blank'")
                await phone.page.call("Storage.clearDataForOrigin", origin=phone.address.rstrip("/"),
                                      storageTypes="all")
                await phone.open("manifest.webmanifest")
                await phone.page.evaluate(stored_progress(20), await_promise=True)
                await phone.open(f"?language={language}")
                await phone.wait_for("the lobby", "s.screen === 'lobby'", START_SECONDS)
                await phone.press("lobby.play", "s.screen === 'levels'")
                await phone.watch(f"four whole buttons from the lobby at {width} px in {language}",
                                  f"s.screen === 'levels' && {WHOLE_LEVEL_BUTTONS} >= 4")
                await phone.screenshot(f"levels_upright_{width}_{language}")
                await phone.open(f"?level=3&language={language}")
                await phone.wait_for("level 3", "s.screen === 'game' && s.level === 3", START_SECONDS)
                await phone.press("game.levels", "s.screen === 'levels'")
                await phone.watch(f"four whole buttons back from a level at {width} px in {language}",
                                  f"s.screen === 'levels' && {WHOLE_LEVEL_BUTTONS} >= 4")
    finally:
        await phone.page.call("Emulation.setDeviceMetricsOverride", **PHONE)


# In order: each test starts where the one before it left the game.
TESTS = [
    test_without_webgl2_the_page_says_so,
    test_manifest_and_icons,
    test_lobby_appears,
    test_audio_runs_after_the_first_touch,
    test_play_then_level_1,
    test_a_diagonal_swipe_walks_one_cube_and_the_cube_left_sinks,
    test_a_lost_context_comes_back_where_play_stood,
    test_progress_survives_a_reload,
    test_a_second_visit_plays_offline,
    test_arabic_game_over_reads_right_to_left,
    test_the_page_zooms_and_the_canvas_keeps_its_touches,
    test_the_page_speaks_every_shipped_language,
    test_address_options_stand_alone_and_languages_go_by_name_or_code,
    test_a_hung_storage_starts_without_it_and_says_so,
    test_a_full_storage_says_so_and_keeps_the_progress_in_memory,
    test_no_music_is_fetched_before_the_first_touch,
    test_back_on_the_level_list_goes_to_the_lobby_and_the_page_stays,
    test_the_level_list_upright_shows_four_whole_buttons,
    test_an_update_is_announced_on_the_next_visit,
    test_the_idle_lobby_under_reduced_motion_draws_nothing,
    test_a_lost_context_that_never_comes_back_offers_a_reload,
]


async def run(site, screens, only=None):
    screens.mkdir(parents=True, exist_ok=True)
    # Pictures of an earlier run would read as this one's.
    for old in screens.glob("*.png"):
        old.unlink()
    # A copy is served, so that a test can change the site between two visits.
    served = Path(tempfile.mkdtemp(prefix="stepfall-site-")) / "site"
    shutil.copytree(site, served)
    server = serve_site.serve_in_background(served)
    address = "http://127.0.0.1:%d/" % server.server_address[1]
    browser = Chromium(screens / "chromium.log")
    passed = failed = 0
    try:
        page = await browser.page()
        phone = Phone(page, address, screens, served)
        await phone.set_up()
        for test in TESTS:
            name = test.__name__[len("test_"):]
            if only is not None and only not in name:
                continue
            started = time.monotonic()
            try:
                await test(phone)
            except Exception as error:  # every failure is reported and the run goes on to the next test
                failed += 1
                print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {error}", flush=True)
                if not isinstance(error, TestFailure):
                    traceback.print_exc()
                try:
                    await phone.screenshot(f"failed_{name}")
                except Exception as picture_error:  # a page that is gone has no picture to keep
                    print(f"     no screenshot: {picture_error}", flush=True)
            else:
                passed += 1
                print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
        (screens / "console.log").write_text("\n".join(page.console) + "\n", encoding="utf-8")
        await page.close()
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(served.parent, ignore_errors=True)
    print(f"browser tests: {passed} passed, {failed} failed")
    return failed == 0


def stop_on_terminate(number, frame):
    # Raised inside the run, so its cleanup ends the browser and the server.
    raise SystemExit(128 + number)


def main():
    signal.signal(signal.SIGTERM, stop_on_terminate)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", type=Path, help="the built site, build/web/site")
    parser.add_argument("--screens", type=Path, default=Path("build/web/screens"), help="folder for screenshots")
    parser.add_argument("--only", help="run only the tests whose name holds this (those that open the page "
                        "themselves)")
    args = parser.parse_args()
    if not (args.site / "index.html").is_file():
        sys.exit(f"browser_test: {args.site} has no index.html; build it with scripts/web")
    sys.exit(0 if asyncio.run(run(args.site, args.screens, args.only)) else 1)


if __name__ == "__main__":
    main()
