// The browser's side of the web front end: text drawn by a 2D canvas, sound through Web Audio, the
// saved-data folder in IndexedDB, the page's visibility and the store link. Linked with
// --js-library; the C++ side calls these by name.

mergeInto(LibraryManager.library, {
  $stepfallText: {
    context: null,
    // The game's font families, named by the C++ side before the first text.
    families: 'sans-serif',
    fontFor: function (pixelSize) {
      return pixelSize + 'px ' + stepfallText.families;
    },
    canvas: function (width, height) {
      var text = stepfallText;
      if (text.context === null) {
        var surface = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
        text.context = surface.getContext('2d', { willReadFrequently: true });
      }
      if (width > 0 && height > 0) {
        text.context.canvas.width = width;
        text.context.canvas.height = height;
      }
      return text.context;
    },
  },

  stepfall_text_families__deps: ['$stepfallText'],
  stepfall_text_families: function (css) {
    stepfallText.families = UTF8ToString(css);
  },

  stepfall_text_measure__deps: ['$stepfallText'],
  stepfall_text_measure: function (utf8, pixelSize) {
    var context = stepfallText.canvas(0, 0);
    context.font = stepfallText.fontFor(pixelSize);
    return Math.ceil(context.measureText(UTF8ToString(utf8)).width);
  },

  stepfall_text_metrics__deps: ['$stepfallText'],
  stepfall_text_metrics: function (pixelSize, ascent, descent) {
    var context = stepfallText.canvas(0, 0);
    context.font = stepfallText.fontFor(pixelSize);
    var measured = context.measureText('Hgجg');
    var up = measured.fontBoundingBoxAscent;
    var down = measured.fontBoundingBoxDescent;
    if (!(up > 0)) {
      up = pixelSize * 1.07;
      down = pixelSize * 0.29;
    }
    HEAP32[ascent >> 2] = Math.ceil(up);
    HEAP32[descent >> 2] = Math.ceil(down);
  },

  // Draws the lines (separated by line feeds) white on a clear canvas, each from its left edge on
  // its baseline, and copies the alpha channel out as coverage.
  stepfall_text_fill__deps: ['$stepfallText'],
  stepfall_text_fill: function (utf8, lefts, baselines, rightToLeft, pixelSize, width, height, coverage) {
    var context = stepfallText.canvas(width, height);
    context.clearRect(0, 0, width, height);
    context.font = stepfallText.fontFor(pixelSize);
    context.fillStyle = '#ffffff';
    context.textBaseline = 'alphabetic';
    context.textAlign = 'left';
    context.direction = rightToLeft ? 'rtl' : 'ltr';
    var lines = UTF8ToString(utf8).split('\n');
    for (var i = 0; i < lines.length; ++i) {
      context.fillText(lines[i], HEAP32[(lefts >> 2) + i], HEAP32[(baselines >> 2) + i]);
    }
    var pixels = context.getImageData(0, 0, width, height).data;
    for (var p = 0, n = width * height; p < n; ++p) {
      HEAPU8[coverage + p] = pixels[p * 4 + 3];
    }
  },

  $stepfallAudio: {
    context: null,
    // Decoded clips by name; null while loading, false when the clip cannot be had.
    buffers: {},
    // Playing voices by source id: {node, gain}.
    voices: {},
    // Voices waiting for their clip, by clip name and by source id.
    pending: {},
    waitingFor: {},
    // The extension this browser decodes: Ogg Vorbis where it can, else the MP3 beside it.
    extension: null,
    // No sound plays before the player's first touch or key, so the music (most of the site's
    // bytes) waits for it too: fetches asked for earlier are made then.
    touched: false,
    afterTouch: [],
    whenTouched: function (fetchNow) {
      var audio = stepfallAudio;
      if (audio.touched) {
        fetchNow();
        return;
      }
      if (audio.afterTouch.length === 0) {
        var touched = function () {
          ['pointerdown', 'touchstart', 'keydown'].forEach(function (kind) {
            window.removeEventListener(kind, touched, true);
          });
          audio.touched = true;
          var waiting = audio.afterTouch;
          audio.afterTouch = [];
          waiting.forEach(function (fetchWaiting) { fetchWaiting(); });
        };
        ['pointerdown', 'touchstart', 'keydown'].forEach(function (kind) {
          window.addEventListener(kind, touched, true);
        });
      }
      audio.afterTouch.push(fetchNow);
    },
    start: function () {
      var audio = stepfallAudio;
      if (audio.context !== null) {
        return audio.context;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        return null;
      }
      audio.context = new Context();
      var probe = document.createElement('audio');
      audio.extension = probe.canPlayType('audio/ogg; codecs="vorbis"') !== '' ? '.ogg' : '.mp3';
      return audio.context;
    },
    begin: function (id, buffer, seconds, loop, mute) {
      var audio = stepfallAudio;
      var context = audio.context;
      var node = context.createBufferSource();
      var gain = context.createGain();
      node.buffer = buffer;
      node.loop = loop;
      gain.gain.value = mute ? 0 : 1;
      node.connect(gain);
      gain.connect(context.destination);
      node.onended = function () {
        if (audio.voices[id] && audio.voices[id].node === node) {
          delete audio.voices[id];
        }
      };
      var length = Math.max(buffer.duration, 0.001);
      var offset = loop ? ((seconds % length) + length) % length : Math.max(0, seconds);
      if (offset >= buffer.duration && !loop) {
        return;
      }
      node.start(0, offset);
      audio.voices[id] = { node: node, gain: gain };
    },
  },

  stepfall_audio_extension__deps: ['$stepfallAudio'],
  stepfall_audio_extension: function () {
    var audio = stepfallAudio;
    audio.start();
    return audio.extension === '.mp3' ? 1 : 0;
  },

  // Phones start the context suspended until a touch or a key lets it run.
  stepfall_audio_resume__deps: ['$stepfallAudio'],
  stepfall_audio_resume: function () {
    var context = stepfallAudio.start();
    if (context !== null && context.state === 'suspended') {
      context.resume();
    }
  },

  stepfall_audio_state__deps: ['$stepfallAudio'],
  stepfall_audio_state: function () {
    var context = stepfallAudio.context;
    return context === null ? 0 : context.state === 'running' ? 1 : context.state === 'suspended' ? 2 : 3;
  },

  // The page hidden, the sound stops with the frames; shown again, it goes on.
  stepfall_audio_pause__deps: ['$stepfallAudio'],
  stepfall_audio_pause: function (paused) {
    var context = stepfallAudio.context;
    if (context === null) {
      return;
    }
    if (paused) {
      context.suspend();
    } else if (context.state === 'suspended') {
      context.resume();
    }
  },

  // Decodes a clip's file from the preloaded data (the effects, at start) or fetches it from the
  // site (music, on first play); voices that asked for it meanwhile start when it is ready.
  stepfall_audio_fetch__deps: ['$stepfallAudio', '$FS'],
  stepfall_audio_fetch: function (name, path, url) {
    var audio = stepfallAudio;
    var context = audio.start();
    var clip = UTF8ToString(name);
    if (audio.buffers[clip] !== undefined) {
      return;
    }
    var finish = function (buffer) {
      audio.buffers[clip] = buffer === null ? false : buffer;
      var waiting = audio.pending[clip] || [];
      delete audio.pending[clip];
      if (buffer === null || context === null) {
        return;
      }
      for (var i = 0; i < waiting.length; ++i) {
        var voice = waiting[i];
        if (audio.waitingFor[voice.id] === voice) {
          delete audio.waitingFor[voice.id];
          audio.begin(voice.id, buffer, voice.seconds + (context.currentTime - voice.asked), voice.loop, voice.mute);
        }
      }
    };
    audio.buffers[clip] = null;
    if (context === null) {
      finish(null);
      return;
    }
    var decode = function (bytes, where) {
      context.decodeAudioData(bytes, finish, function () {
        console.log('audio: cannot decode ' + where + '; it plays silently');
        finish(null);
      });
    };
    if (path) {
      var file = UTF8ToString(path);
      var data = FS.readFile(file);
      decode(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength), file);
      return;
    }
    var address = UTF8ToString(url);
    audio.whenTouched(function () {
      fetch(address).then(function (response) {
        if (!response.ok) {
          throw new Error(response.status + ' ' + response.statusText);
        }
        return response.arrayBuffer();
      }).then(function (bytes) {
        decode(bytes, address);
      }).catch(function (error) {
        console.log('audio: cannot fetch ' + address + ' (' + error.message + '); it plays silently');
        finish(null);
      });
    });
  },

  stepfall_audio_play__deps: ['$stepfallAudio', 'stepfall_audio_stop', 'stepfall_audio_fetch'],
  stepfall_audio_play: function (id, name, url, seconds, loop, mute) {
    var audio = stepfallAudio;
    _stepfall_audio_stop(id);
    var clip = UTF8ToString(name);
    if (audio.buffers[clip] === undefined && url) {
      _stepfall_audio_fetch(name, 0, url);
    }
    var buffer = audio.buffers[clip];
    if (buffer === null && audio.context !== null) {
      var voice = { id: id, seconds: seconds, loop: !!loop, mute: !!mute, asked: audio.context.currentTime };
      (audio.pending[clip] = audio.pending[clip] || []).push(voice);
      audio.waitingFor[id] = voice;
      return;
    }
    if (buffer) {
      audio.begin(id, buffer, seconds, !!loop, !!mute);
    }
  },

  stepfall_audio_stop__deps: ['$stepfallAudio'],
  stepfall_audio_stop: function (id) {
    delete stepfallAudio.waitingFor[id];
    var voice = stepfallAudio.voices[id];
    if (voice) {
      voice.node.onended = null;
      voice.node.stop();
      delete stepfallAudio.voices[id];
    }
  },

  stepfall_audio_mute__deps: ['$stepfallAudio'],
  stepfall_audio_mute: function (id, mute) {
    var waiting = stepfallAudio.waitingFor[id];
    if (waiting) {
      waiting.mute = !!mute;
    }
    var voice = stepfallAudio.voices[id];
    if (voice) {
      voice.gain.gain.value = mute ? 0 : 1;
    }
  },

  // The saved-data folder: IndexedDB behind an IDBFS mount, read in before the game starts. Where
  // IndexedDB is blocked (private windows), or does not answer in time, the folder stays in memory
  // for the page's life and the page says so once. Calls back ready(stored) with 1 when the folder
  // is kept across visits.
  $stepfallSaved__deps: ['$FS', '$IDBFS'],
  $stepfallSaved: {
    // How long the game waits for IndexedDB before it starts without it, and how often a database
    // that has not answered is asked again.
    WAIT_MILLISECONDS: 3000,
    RETRY_MILLISECONDS: 5000,
    folder: null,
    mount: null,
    kept: false,
    syncing: false,
    again: false,
    said: false,
    tellOnce: function () {
      var saved = stepfallSaved;
      if (saved.said) {
        return;
      }
      saved.said = true;
      var text = window.stepfallSite.text('storageLost');
      console.log('storage: ' + text);
      window.stepfallSite.showNotice(text);
    },
    sync: function () {
      var saved = stepfallSaved;
      if (!saved.kept) {
        return;
      }
      if (saved.syncing) {
        saved.again = true;
        return;
      }
      saved.syncing = true;
      FS.syncfs(false, function (error) {
        saved.syncing = false;
        if (error) {
          // The files stay in memory; the next save tries the whole folder again.
          saved.tellOnce();
        }
        if (saved.again) {
          saved.again = false;
          saved.sync();
        }
      });
    },
    // IDBFS hears of a failed write only through an error event, and then only as an undefined
    // error; a full quota aborts the transaction instead and IDBFS never calls back, which left
    // every later save waiting for it. Each write's transaction now reports its error or its abort.
    reportFailedWrites: function () {
      var reconcile = IDBFS.reconcile;
      IDBFS.reconcile = function (src, dst, callback) {
        var finished = false;
        var once = function (error) {
          if (!finished) {
            finished = true;
            callback(error);
          }
        };
        var db = src.type === 'remote' ? src.db : dst.db;
        var open = db.transaction;
        db.transaction = function () {
          var transaction = open.apply(db, arguments);
          var failure = null;
          transaction.addEventListener('error', function (event) {
            failure = failure || (event.target && event.target.error) || new Error('a write failed');
          });
          transaction.addEventListener('complete', function () {
            if (failure) {
              once(failure);
            }
          });
          transaction.addEventListener('abort', function () {
            once(transaction.error || failure || new Error('the write was aborted'));
          });
          return transaction;
        };
        try {
          reconcile(src, dst, once);
        } catch (error) {
          once(error);
        } finally {
          db.transaction = open;
        }
      };
    },
    // Asks for the database with a time limit: answered(db) once it opens (IDBFS keeps it), or
    // late(db) if it opens after the limit; gaveUp() when the limit passes first, and then it is
    // asked again now and then for as long as the page lives.
    openDatabase: function (answered, gaveUp, late) {
      var saved = stepfallSaved;
      var waiting = true;
      var timer = setTimeout(function () {
        waiting = false;
        gaveUp();
        saved.askAgainLater(late);
      }, saved.WAIT_MILLISECONDS);
      IDBFS.getDB(saved.folder, function (error, db) {
        // IDBFS reports a failed open with an undefined error, so only a database counts.
        if (!waiting) {
          return;
        }
        clearTimeout(timer);
        waiting = false;
        answered(db || null);
      });
    },
    askAgainLater: function (late) {
      var saved = stepfallSaved;
      var answered = false;
      var ask = function () {
        if (answered) {
          return;
        }
        IDBFS.getDB(saved.folder, function (error, db) {
          if (db && !answered) {
            answered = true;
            late(db);
          }
        });
        setTimeout(ask, saved.RETRY_MILLISECONDS);
      };
      setTimeout(ask, saved.RETRY_MILLISECONDS);
    },
    // IndexedDB answered after the game started in memory. With nothing stored yet, what the game
    // has written since is stored from now on; stored progress is never overwritten by this visit's.
    storeFromNowOn: function () {
      var saved = stepfallSaved;
      IDBFS.getRemoteSet(saved.mount, function (error, remote) {
        if (error || Object.keys(remote.entries).length > 0) {
          console.log('storage: IndexedDB answered late and holds saved progress; this visit\'s stays in memory');
          return;
        }
        console.log('storage: IndexedDB answered late; progress is stored from now on');
        saved.kept = true;
        saved.sync();
      });
    },
  },

  stepfall_saved_mount__deps: ['$stepfallSaved', '$FS', '$IDBFS', '$getWasmTableEntry'],
  stepfall_saved_mount: function (folder, ready) {
    var saved = stepfallSaved;
    saved.folder = UTF8ToString(folder);
    // The marks show in a profile how long the game waited for its saved data.
    performance.mark('stepfall-storage-asked');
    var started = false;
    var start = function (kept) {
      if (started) {
        return;
      }
      started = true;
      performance.mark('stepfall-storage-settled');
      saved.kept = kept;
      if (!kept) {
        saved.tellOnce();
      }
      {{{ makeDynCall('vi', 'ready') }}}(kept ? 1 : 0);
    };
    try {
      FS.mkdirTree(saved.folder);
    } catch (error) {
    }
    var blocked = false;
    try {
      blocked = typeof indexedDB === 'undefined' || indexedDB === null;
    } catch (error) {
      blocked = true;
    }
    if (blocked) {
      start(false);
      return;
    }
    try {
      FS.mount(IDBFS, {}, saved.folder);
      saved.mount = FS.lookupPath(saved.folder).node.mount;
    } catch (error) {
      start(false);
      return;
    }
    saved.reportFailedWrites();
    saved.openDatabase(function (db) {
      if (db === null) {
        start(false);
        return;
      }
      FS.syncfs(true, function (error) {
        start(!error);
      });
    }, function () {
      start(false);
    }, saved.storeFromNowOn);
    // Whatever was saved last reaches IndexedDB before the page goes away or out of sight.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        saved.sync();
      }
    });
    window.addEventListener('pagehide', function () {
      saved.sync();
    });
  },

  stepfall_saved_sync__deps: ['$stepfallSaved'],
  stepfall_saved_sync: function () {
    stepfallSaved.sync();
  },

  // Calls back changed(hidden) when the page goes out of sight or comes back.
  stepfall_page_watch_visibility__deps: ['$getWasmTableEntry'],
  stepfall_page_watch_visibility: function (changed) {
    document.addEventListener('visibilitychange', function () {
      {{{ makeDynCall('vi', 'changed') }}}(document.visibilityState === 'hidden' ? 1 : 0);
    });
  },

  // The browser's preferred languages, most wanted first, one a line.
  stepfall_page_languages__deps: ['malloc'],
  stepfall_page_languages: function () {
    var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    var text = Array.prototype.join.call(languages, '\n');
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  stepfall_page_open_link: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // The game's news reach the page: its screens, followed in the browser's history so that the
  // phone's back gesture goes back one screen and only leaves the site from the lobby, and the
  // words the live region says.
  $stepfallPage__deps: ['$getWasmTableEntry'],
  $stepfallPage: {
    language: 'English',
    screen: '',
    back: null,
    // Whether the page has put an entry of its own on the history, which a back gesture takes.
    deeper: false,
    // The page took its own entry back itself (the game reached the lobby its own way).
    leaving: false,
    followScreen: function () {
      var page = stepfallPage;
      if (page.screen === 'none') {
        return;
      }
      if (page.screen !== 'lobby' && !page.deeper) {
        page.deeper = true;
        history.pushState({ stepfall: page.screen }, '');
      } else if (page.screen === 'lobby' && page.deeper) {
        page.deeper = false;
        page.leaving = true;
        history.back();
      }
    },
    wentBack: function () {
      var page = stepfallPage;
      if (page.leaving) {
        page.leaving = false;
        return;
      }
      page.deeper = false;
      if (page.screen === 'lobby' || page.back === null) {
        return;
      }
      {{{ makeDynCall('v', 'stepfallPage.back') }}}();
      // The game may still be on its way (a fade takes no back), so the entry is put back until
      // the lobby shows.
      page.followScreen();
    },
    words: function (news) {
      var site = window.stepfallSite;
      var language = stepfallPage.language;
      if (news.screen === 'lobby' || news.screen === 'levels') {
        return site.text(news.screen, undefined, language);
      }
      if (news.screen === 'gameOver') {
        return news.loss || news.counter;
      }
      if (news.screen !== 'game') {
        return '';
      }
      if (news.outcome === 'won') {
        return site.text('won', undefined, language) + '. ' + news.counter;
      }
      if (news.outcome === 'lost' && news.loss) {
        return news.loss;
      }
      return news.hint ? news.counter + '. ' + news.hint : news.counter;
    },
  },

  stepfall_page_language__deps: ['$stepfallPage'],
  stepfall_page_language: function (language) {
    stepfallPage.language = UTF8ToString(language);
    window.stepfallSite.setLanguage(stepfallPage.language);
  },

  stepfall_page_news__deps: ['$stepfallPage'],
  stepfall_page_news: function (text) {
    var page = stepfallPage;
    var news = JSON.parse(UTF8ToString(text));
    if (news.screen !== page.screen) {
      page.screen = news.screen;
      page.followScreen();
      window.stepfallSite.screenChanged(news.screen);
    }
    var line = page.words(news);
    if (line) {
      window.stepfallSite.announce(line);
    }
  },

  stepfall_page_watch_back__deps: ['$stepfallPage', '$getWasmTableEntry'],
  stepfall_page_watch_back: function (back) {
    stepfallPage.back = back;
    window.addEventListener('popstate', stepfallPage.wentBack);
  },

  // The status tests read: a JSON text the game builds each time it is asked for.
  stepfall_page_offer_status__deps: ['$stepfallAudio', '$stepfallSaved', '$stepfallPicture', '$getWasmTableEntry'],
  stepfall_page_offer_status: function (read) {
    window.stepfall = window.stepfall || {};
    window.stepfall.status = function () {
      var status = JSON.parse(UTF8ToString({{{ makeDynCall('i', 'read') }}}()));
      var context = stepfallAudio.context;
      status.audio = context === null ? 'none' : context.state;
      status.storage = stepfallSaved.kept ? 'kept' : 'memory';
      status.framesDrawn = stepfallPicture.framesDrawn;
      status.drawScale = stepfallPicture.density;
      return status;
    };
  },

  // The picture on the canvas: the frames drawn and their density, for the tests and the frame
  // benchmark, and the words shown while the GPU has taken it away.
  $stepfallPicture: {
    framesDrawn: 0,
    density: 1,
    cover: null,
    giveUp: null,
    // How long a lost picture may take to come back before the page offers a reload.
    GIVE_UP_MILLISECONDS: 8000,
    show: function (text, button) {
      var picture = stepfallPicture;
      if (picture.cover === null) {
        picture.cover = document.createElement('div');
        picture.cover.id = 'picture-lost';
        picture.cover.setAttribute('role', 'status');
        document.body.appendChild(picture.cover);
      }
      picture.cover.textContent = text;
      if (button) {
        var reload = document.createElement('button');
        reload.textContent = button;
        reload.addEventListener('click', function () {
          window.location.reload();
        });
        picture.cover.appendChild(document.createElement('br'));
        picture.cover.appendChild(reload);
      }
      picture.cover.hidden = false;
    },
  },

  stepfall_page_frame_drawn__deps: ['$stepfallPicture'],
  stepfall_page_frame_drawn: function (density) {
    stepfallPicture.framesDrawn += 1;
    stepfallPicture.density = density;
  },

  stepfall_page_offer_keep_drawing__deps: ['$getWasmTableEntry'],
  stepfall_page_offer_keep_drawing: function (keep) {
    window.stepfall = window.stepfall || {};
    window.stepfall.keepDrawing = function (on) {
      {{{ makeDynCall('vi', 'keep') }}}(on ? 1 : 0);
    };
  },

  // Calls back changed(reduced) with whether the player asks for less motion, now and on change.
  stepfall_page_watch_reduced_motion__deps: ['$getWasmTableEntry'],
  stepfall_page_watch_reduced_motion: function (changed) {
    if (!window.matchMedia) {
      return;
    }
    var query = window.matchMedia('(prefers-reduced-motion: reduce)');
    var tell = function () {
      {{{ makeDynCall('vi', 'changed') }}}(query.matches ? 1 : 0);
    };
    tell();
    if (query.addEventListener) {
      query.addEventListener('change', tell);
    }
  },

  stepfall_page_picture_lost__deps: ['$stepfallPicture'],
  stepfall_page_picture_lost: function (restoring, lost, reload) {
    var picture = stepfallPicture;
    clearTimeout(picture.giveUp);
    if (!restoring) {
      if (picture.cover !== null) {
        picture.cover.hidden = true;
      }
      return;
    }
    var lostText = UTF8ToString(lost);
    var reloadText = UTF8ToString(reload);
    picture.show(UTF8ToString(restoring), null);
    picture.giveUp = setTimeout(function () {
      picture.show(lostText, reloadText);
    }, picture.GIVE_UP_MILLISECONDS);
  },
});
