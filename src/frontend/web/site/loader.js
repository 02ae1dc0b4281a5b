// Starts the game on the page: downloads the wasm and its data behind one progress bar, checks for
// WebGL2 once the loading screen has shown, turns the address's parameters into the game's options
// and hands over to the Emscripten module. Whatever fails, the page says so in words, in the
// browser's language: it is never left blank. It also offers a new version and installing, and
// keeps the live region that tells a screen reader where the player is.
"use strict";

(function () {
  const GAME = "stepfall";
  // The options a link may set, as ?level=3&language=Arabic; others would reach into the
  // program's files and are ignored.
  const URL_OPTIONS = ["level", "language"];
  const FALLBACK_LANGUAGE = "English";
  const TEXTS = window.stepfallPageTexts;
  const NOTICE_MILLISECONDS = 8000;

  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const message = document.getElementById("message");
  const notice = document.getElementById("notice");
  const update = document.getElementById("update");
  const install = document.getElementById("install");
  const announcer = document.getElementById("announcer");
  let failed = false;

  function browserLanguage() {
    const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    for (const locale of wanted) {
      const code = String(locale).toLowerCase().split(/[-_]/)[0];
      const language = Object.keys(TEXTS).find((name) => TEXTS[name].code === code);
      if (language) {
        return language;
      }
    }
    return FALLBACK_LANGUAGE;
  }

  let pageLanguage = browserLanguage();

  // A page text in `language` (the page's own by default), English where it has none.
  function text(key, value, language) {
    const chosen = TEXTS[language || pageLanguage] || TEXTS[FALLBACK_LANGUAGE];
    const found = chosen[key] !== undefined ? chosen[key] : TEXTS[FALLBACK_LANGUAGE][key];
    return value === undefined ? found : found.replace("{0}", value);
  }

  function fail(reason) {
    if (failed) {
      return;
    }
    failed = true;
    loading.hidden = true;
    message.textContent = reason;
    message.hidden = false;
  }

  // One line at the bottom of the screen that fades after a while; the game goes on under it.
  function showNotice(line) {
    notice.textContent = line;
    notice.hidden = false;
    setTimeout(() => { notice.hidden = true; }, NOTICE_MILLISECONDS);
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

  // A first WebGL2 context can take a few hundred milliseconds to make: it waits until the loading
  // screen has been painted, while the downloads run.
  function afterFirstPaint() {
    return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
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

  // The screen the game shows ("lobby", "levels", "game", ...), as the game reports each change.
  let screen = "";
  let updateWaiting = null;
  let installOffer = null;

  // The screens where a line over the middle hides nothing of the play.
  function between(name) {
    return name === "lobby" || name === "levels";
  }

  function showControls() {
    update.hidden = updateWaiting === null || !between(screen);
    install.hidden = installOffer === null || screen !== "lobby";
  }

  // A new version's worker has installed and waits while this page runs the old one: the player
  // is told at the next change of screen (at once on the lobby or the level list, never over a
  // level), and its control makes the new worker take over and the page load again, so no page
  // runs files of two versions.
  function offerUpdate(worker) {
    updateWaiting = worker;
    console.log("stepfall: a new version is ready");
    if (between(screen)) {
      showControls();
    }
  }

  function registerServiceWorker() {
    if (!("serviceWorker" in navigator)) {
      return;
    }
    let asked = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (asked) {
        window.location.reload();
      }
    });
    document.getElementById("update-load").addEventListener("click", () => {
      if (updateWaiting !== null) {
        asked = true;
        updateWaiting.postMessage("takeOver");
      }
    });
    navigator.serviceWorker.register("sw.js").then((registration) => {
      if (registration.waiting && navigator.serviceWorker.controller) {
        offerUpdate(registration.waiting);
      }
      const follow = (worker) => {
        worker.addEventListener("statechange", () => {
          // Without a controller this is the first visit's worker, nothing to update.
          if (worker.state === "installed" && navigator.serviceWorker.controller) {
            offerUpdate(worker);
          }
        });
      };
      if (registration.installing) {
        follow(registration.installing);
      }
      registration.addEventListener("updatefound", () => follow(registration.installing));
    }).catch((error) => {
      console.log("stepfall: the site will not play offline: " + error.message);
    });
  }

  function offerInstalling() {
    window.addEventListener("beforeinstallprompt", (event) => {
      event.preventDefault();
      installOffer = event;
      showControls();
    });
    window.addEventListener("appinstalled", () => {
      installOffer = null;
      showControls();
    });
    install.addEventListener("click", () => {
      if (installOffer === null) {
        return;
      }
      const offer = installOffer;
      installOffer = null;
      showControls();
      offer.prompt();
    });
  }

  // What the game reports of itself: the language it shows, each change of screen and what a
  // screen reader should say of it.
  function screenChanged(name) {
    screen = name;
    showControls();
  }

  function setLanguage(language) {
    if (TEXTS[language]) {
      pageLanguage = language;
      document.documentElement.lang = TEXTS[language].code;
      document.documentElement.dir = language === "Arabic" ? "rtl" : "ltr";
      labelControls();
    }
  }

  function announce(line) {
    announcer.textContent = line;
  }

  function labelControls() {
    loading.setAttribute("aria-label", text("loading"));
    document.getElementById("update-text").textContent = text("updateReady");
    document.getElementById("update-load").textContent = text("updateLoad");
    install.textContent = text("install");
  }

  window.stepfallSite = { fail, showNotice, text, screenChanged, setLanguage, announce };
  labelControls();

  let started = false;
  // A script that fails while the game loads leaves nothing to play; once it runs, the module's
  // own abort says when it stopped.
  window.addEventListener("error", (event) => {
    if (!started) {
      fail(text("startFailed", event.message || "a script failed"));
    }
  });
  offerInstalling();

  const downloads = downloadAll([GAME + ".wasm", GAME + ".data"]);
  afterFirstPaint().then(() => {
    if (!hasWebGL2()) {
      fail(text("noWebGL2"));
      return null;
    }
    registerServiceWorker();
    return downloads;
  }).then((files) => {
    if (files === null) {
      return null;
    }
    const [wasm, data] = files;
    window.Module = {
      canvas: document.getElementById("canvas"),
      arguments: optionsFromAddress(),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => fail(text("stopped", what)),
      onRuntimeInitialized: () => {
        started = true;
        setProgress(1);
        loading.classList.add("done");
      },
    };
    return loadScript(GAME + ".js");
  }).catch((error) => {
    fail(text("downloadFailed", error.message));
  });
  // A page without WebGL2 says so and never reads what it downloaded; a failed download then
  // says nothing more.
  downloads.catch(() => {});
})();
