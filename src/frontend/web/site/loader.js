// Starts the game on the page: checks for WebGL2, downloads the wasm and its data behind one
// progress bar, turns the address's parameters into the game's options and hands over to the
// Emscripten module. Whatever fails, the page says so in words: it is never left blank.
"use strict";

(function () {
  const GAME = "stepfall";
  // The options a link may set, as ?level=3&language=Arabic; others would reach into the
  // program's files and are ignored.
  const URL_OPTIONS = ["level", "language"];

  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const message = document.getElementById("message");
  const notice = document.getElementById("notice");
  let failed = false;

  function fail(text) {
    if (failed) {
      return;
    }
    failed = true;
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // One line at the bottom of the screen that fades after a while; the game goes on under it.
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(() => { notice.hidden = true; }, 8000);
  }

  function setProgress(fraction) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    bar.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  function hasWebGL2() {
    try {
      return document.createElement("canvas").getContext("webgl2") !== null;
    } catch (error) {
      return false;
    }
  }

  function optionsFromAddress() {
    const options = [];
    const parameters = new URLSearchParams(window.location.search);
    for (const [name, value] of parameters) {
      if (URL_OPTIONS.includes(name) && value !== "") {
        options.push("--" + name, value);
      } else {
        console.log("stepfall: the address parameter '" + name + "' is not an option a link can set; ignored");
      }
    }
    return options;
  }

  // Fetches every file, reporting the bytes read over the bytes announced. A server that
  // compresses announces fewer bytes than arrive, so the bar is held below full until the end.
  async function downloadAll(names) {
    const responses = await Promise.all(names.map(async (name) => {
      const response = await fetch(name);
      if (!response.ok) {
        throw new Error(name + ": " + response.status + " " + response.statusText);
      }
      return response;
    }));
    const announced = responses.reduce((sum, response) => sum + Number(response.headers.get("Content-Length") || 0), 0);
    let received = 0;
    return Promise.all(responses.map(async (response) => {
      if (!response.body || announced === 0) {
        return response.arrayBuffer();
      }
      const reader = response.body.getReader();
      const chunks = [];
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) {
          break;
        }
        chunks.push(value);
        length += value.length;
        received += value.length;
        setProgress(Math.min(0.95, received / announced));
      }
      const bytes = new Uint8Array(length);
      let offset = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, offset);
        offset += chunk.length;
      }
      return bytes.buffer;
    }));
  }

  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error(source + " did not load"));
      document.body.appendChild(script);
    });
  }

  function registerServiceWorker() {
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").catch((error) => {
        console.log("stepfall: the site will not play offline: " + error.message);
      });
    }
  }

  window.stepfallSite = { fail, showNotice };

  let started = false;
  // A script that fails while the game loads leaves nothing to play; once it runs, the module's
  // own abort says when it stopped.
  window.addEventListener("error", (event) => {
    if (!started) {
      fail("Stepfall could not start: " + (event.message || "a script failed") + ". Reload the page to try again.");
    }
  });
  // A pinch or a double tap must never zoom the page on browsers that ignore the viewport's wish.
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("dblclick", (event) => event.preventDefault());

  if (!hasWebGL2()) {
    fail("Stepfall needs WebGL2, which this browser does not offer or has turned off. " +
         "A current Chrome, Firefox, Safari or Edge plays it; check that hardware acceleration is on.");
    return;
  }
  registerServiceWorker();

  downloadAll([GAME + ".wasm", GAME + ".data"]).then(([wasm, data]) => {
    window.Module = {
      canvas: document.getElementById("canvas"),
      arguments: optionsFromAddress(),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail("Stepfall stopped: " + what + ". Reload the page to try again."),
      onRuntimeInitialized: () => {
        started = true;
        setProgress(1);
        loading.classList.add("done");
      },
    };
    return loadScript(GAME + ".js");
  }).catch((error) => {
    fail("Stepfall could not be downloaded (" + error.message + "). Check the connection and reload the page.");
  });
})();
