// SPDX-License-Identifier: GPL-3.0-or-later
// The page's half of the browser platform (see web_page.h): the canvas, the
// keys, the sound, the page's folder and the waits that give the browser its turn.
mergeInto(LibraryManager.library, {
  $suitePage: {
    canvas: null,  // what the child sees, in device pixels
    frame: null,   // the 320 x 200 frame as it is
    whole: null,   // the frame at whole multiples, so the last smooth step never smears a pixel
    audio: null,
    Context: null,   // the page's kind of audio clock, made at the first key or touch
    sampleRate: 48000,  // the suite's samples; Web Audio plays them at the device's own rate
    heldSound: [],   // samples handed over before there was an audio clock
    audioUntil: 0,  // when the sound handed over so far ends, on the audio clock
    settleTimer: 0,
    activated: false,  // browsers let sound start only after a key or a click
    wakeUp: null,
    opened: false,  // the page's handlers are set once, for every start of the suite
    output: null,   // where every tune goes: silent while muted
    muted: false,

    area: function() { return document.getElementById('picture'); },

    deviceSize: function(cssSize) { return Math.round(cssSize * (window.devicePixelRatio || 1)); },

    wake: function() {
      // After the key's own handler has returned, never inside it.
      Promise.resolve().then(function() {
        if (suitePage.wakeUp) suitePage.wakeUp();
      });
    },

    toggleFullScreen: function() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    },

    // A running audio clock costs the machine even in silence; it stops once
    // everything handed over has played, and starts again with the next tune.
    settle: function() {
      var page = suitePage, audio = page.audio;
      clearTimeout(page.settleTimer);
      if (!audio || audio.state !== 'running') return;
      var left = Math.max(0, page.audioUntil - audio.currentTime);
      page.settleTimer = setTimeout(function() {
        if (audio.currentTime >= page.audioUntil) audio.suspend().catch(function() {});
        else page.settle();
      }, left * 1000 + 500);
    },

    startSound: function() {
      var audio = suitePage.audio;
      if (audio && audio.state === 'suspended') audio.resume().catch(function() {});
    },

    // A key of the keyboard or of the pad, by its keydown name and the
    // keydown's flags (none for the pad): whether the suite took it.
    press: function(domKey, event) {
      var flag = function(name) { return event && event[name] ? 1 : 0; };
      // Called straight, not by ccall, which takes any call made while the
      // program sleeps for one that sleeps too.
      var stack = stackSave();
      var taken = _suite_web_key_down(allocateUTF8OnStack(domKey), flag('shiftKey'), flag('ctrlKey'), flag('altKey'),
        flag('metaKey'), flag('repeat'));
      stackRestore(stack);
      if (taken) suitePage.wake();
      return taken;
    },

    // A tap in the picture's area, in device pixels; the suite knows where the picture lies in it.
    tap: function(event) {
      if (!event.isPrimary) return;
      // In a class's page the suite sits in a frame, which a tap must give the keyboard to.
      window.focus();
      var box = suitePage.area().getBoundingClientRect();
      var x = suitePage.deviceSize(event.clientX - box.left), y = suitePage.deviceSize(event.clientY - box.top);
      if (!_suite_web_tap(x, y)) return;
      event.preventDefault();
      suitePage.wake();
    },

    // Muted, the tunes still play out in silence, as in the window.
    toggleSound: function() { suitePage.setMuted(!suitePage.muted); },
    setMuted: function(muted) {
      var page = suitePage;
      page.muted = muted;
      if (page.output) page.output.gain.value = muted ? 0 : 1;
      var button = document.getElementById('mute');
      if (button) {
        button.setAttribute('aria-pressed', muted ? 'true' : 'false');
        // TRANSLATORS: the button that turns the sound on again: it says the sound is off now.
        button.textContent = muted ? suiteWords.tr('Sound off') : suiteWords.tr('Sound on');
      }
    },

    // A hidden tab is quiet: its sound stops and no tune is handed over until it is seen again.
    visibilityChanged: function() {
      var page = suitePage, audio = page.audio;
      if (!audio) return;
      if (document.hidden) audio.suspend().catch(function() {});
      else if (page.activated && page.audioUntil > audio.currentTime) page.startSound();
    },

    // Making an audio clock holds the page up for a long moment (76 ms seen),
    // so it is made when the browser lets sound start, never before the first frame.
    openSound: function() {
      var page = suitePage;
      if (page.audio || !page.Context) return;
      try {
        page.audio = new page.Context();
      } catch (e) {
        page.Context = null;
        return;
      }
      page.audio.onstatechange = page.settle;
      page.output = page.audio.createGain();
      page.output.gain.value = page.muted ? 0 : 1;
      page.output.connect(page.audio.destination);
      page.heldSound.splice(0).forEach(page.playSamples);
    },

    playSamples: function(samples) {
      var page = suitePage, audio = page.audio;
      var buffer = audio.createBuffer(1, samples.length, page.sampleRate);
      buffer.getChannelData(0).set(samples);
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(page.output);
      var start = Math.max(audio.currentTime, page.audioUntil);
      source.start(start);
      page.audioUntil = start + samples.length / page.sampleRate;
      if (page.activated) page.startSound();
      page.settle();
    },

    firstTouch: function() {
      suitePage.activated = true;
      // Whatever was handed over before, the first tune too, plays now.
      suitePage.openSound();
      if (suitePage.audio && suitePage.audioUntil > suitePage.audio.currentTime) suitePage.startSound();
    },
  },

  suite_page_open__deps: ['$suitePage'],
  suite_page_open: function() {
    var page = suitePage;
    // Started again after its end, the suite finds the page as it left it.
    if (page.opened) return page.Context ? page.sampleRate : 0;
    page.opened = true;
    page.canvas = document.getElementById('screen');
    page.frame = document.createElement('canvas');
    page.frame.width = 320;
    page.frame.height = 200;
    page.whole = document.createElement('canvas');

    // The bar's buttons by keys no lesson reads (Tab and the rest stay the
    // suite's): Alt+Shift+A "For adults", Alt+Shift+S the sound, Alt+Shift+F
    // full screen. The bar is not shown in full screen, so the adults' panel
    // leaves it first.
    var barKeys = { KeyA: 'adults', KeyS: 'mute', KeyF: 'full-screen' };
    window.addEventListener('keydown', function(event) {
      var id = event.altKey && event.shiftKey && !event.ctrlKey && !event.metaKey && barKeys[event.code];
      var button = id && document.getElementById(id);
      if (!button || event.repeat || document.querySelector('dialog[open]')) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      if (id === 'adults' && document.fullscreenElement) document.exitFullscreen().catch(function() {});
      button.click();
    }, true);
    window.addEventListener('keydown', function(event) {
      page.firstTouch();
      // A key the suite does not take is the browser's: scrolling, shortcuts.
      if (page.press(event.key, event)) event.preventDefault();
    });
    window.addEventListener('pointerdown', page.firstTouch);
    page.area().addEventListener('pointerdown', page.tap);
    if (window.suitePad)
      suitePad.open(function(letters, width, height) {
        return JSON.parse(UTF8ToString(_suite_web_pad_layout(letters ? 1 : 0, Math.round(width), Math.round(height))));
      });
    document.addEventListener('visibilitychange', page.visibilityChanged);
    var mute = document.getElementById('mute');
    if (mute) {
      mute.addEventListener('mousedown', function(event) { event.preventDefault(); });
      mute.addEventListener('click', page.toggleSound);
    }
    Module['padComesAt'] = function(event) {
      var box = page.area().getBoundingClientRect();
      _suite_web_pad_comes(page.deviceSize(event.clientX - box.left), page.deviceSize(event.clientY - box.top));
    };
    Module['padGoes'] = function() { _suite_web_pad_comes(-1, -1); };
    Module['pressKey'] = function(domKey) {
      page.firstTouch();
      page.press(domKey, null);
    };
    // The pad coming and going, and turning the tablet, resize the picture's area.
    if (window.ResizeObserver) new ResizeObserver(function() { _suite_web_resized(); }).observe(page.area());
    // A new size for the whole page is a new start for the picture's place.
    window.addEventListener('resize', function() { _suite_web_pad_comes(-1, -1); });
    var button = document.getElementById('full-screen');
    if (button) {
      // Never focused, so that SPACE and ENTER stay the lesson's.
      button.addEventListener('mousedown', function(event) { event.preventDefault(); });
      button.addEventListener('click', function() { page.toggleFullScreen(); });
    }

    page.Context = window.AudioContext || window.webkitAudioContext || null;
    return page.Context ? page.sampleRate : 0;
  },

  suite_page_width__deps: ['$suitePage'],
  suite_page_width: function() { return suitePage.deviceSize(suitePage.area().clientWidth); },
  suite_page_height__deps: ['$suitePage'],
  suite_page_height: function() { return suitePage.deviceSize(suitePage.area().clientHeight); },

  suite_page_show__deps: ['$suitePage'],
  suite_page_show: function(rgba, x, y, width, height, scaleX, scaleY) {
    var page = suitePage;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4);
    page.frame.getContext('2d').putImageData(new ImageData(pixels, 320, 200), 0, 0);
    if (page.whole.width !== 320 * scaleX || page.whole.height !== 200 * scaleY) {
      page.whole.width = 320 * scaleX;
      page.whole.height = 200 * scaleY;
    }
    var whole = page.whole.getContext('2d');
    whole.imageSmoothingEnabled = false;
    whole.drawImage(page.frame, 0, 0, page.whole.width, page.whole.height);

    var canvas = page.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    var ratio = window.devicePixelRatio || 1;
    canvas.style.left = x / ratio + 'px';
    canvas.style.top = y / ratio + 'px';
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    var shown = canvas.getContext('2d');
    shown.imageSmoothingEnabled = true;
    shown.imageSmoothingQuality = 'high';
    shown.drawImage(page.whole, 0, 0, width, height);
  },

  suite_page_play__deps: ['$suitePage'],
  suite_page_play: function(samples, count) {
    var page = suitePage;
    if (!page.Context || document.hidden) return;
    var data = new Float32Array(count);
    var first = samples >> 1;
    for (var i = 0; i < count; ++i) data[i] = HEAP16[first + i] / 32768;
    if (page.audio) page.playSamples(data);
    else page.heldSound.push(data);
  },

  // A reload opens what is on the screen, whatever the address first named.
  suite_page_title: function(title) {
    var program = UTF8ToString(title);
    document.title = program + ' \u2013 ' + suiteWords.tr('Arithmetic Suite');
    var address = new URL(location.href);
    address.searchParams.set('program', program.toLowerCase());
    history.replaceState(history.state, '', address);
  },

  suite_page_pad_page: function(letters) {
    if (window.suitePad) suitePad.show(letters ? 'letters' : 'digits');
  },

  suite_page_mirror: function(lines) {
    var region = document.getElementById('spoken');
    if (region) region.textContent = UTF8ToString(lines);
  },

  suite_page_toggle_full_screen__deps: ['$suitePage'],
  suite_page_toggle_full_screen: function() { suitePage.toggleFullScreen(); },

  suite_page_toggle_sound__deps: ['$suitePage'],
  suite_page_toggle_sound: function() { suitePage.toggleSound(); },

  suite_page_folder: function() {
    var page = location.href.split(/[?#]/)[0], folder = page.slice(0, page.lastIndexOf('/') + 1);
    var size = lengthBytesUTF8(folder) + 1;
    var pointer = _malloc(size);
    stringToUTF8(folder, pointer, size);
    return pointer;
  },

  // No dead end: a large "Start again" in the picture's place starts the menu
  // again in this page, and an installed app leaves full screen.
  suite_page_ended: function(failed) {
    var message = document.getElementById('message');
    if (message) message.textContent = suiteWords.tr('The suite has ended.');
    document.body.setAttribute('data-suite', failed ? 'failed' : 'ended');
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    var again = document.getElementById('again');
    if (!again) return;
    var start = function() {
      window.removeEventListener('keydown', onKey, true);
      again.removeEventListener('click', start);
      document.body.removeAttribute('data-suite');
      if (message) message.textContent = '';
      setTimeout(function() { Module['callMain'](['quorix']); }, 0);
    };
    var onKey = function(event) {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      event.stopImmediatePropagation();
      start();
    };
    window.addEventListener('keydown', onKey, true);
    again.addEventListener('click', start);
    again.focus();
  },

  suite_page_wait__deps: ['$suitePage'],
  suite_page_wait: function(milliseconds) {
    Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      suitePage.wakeUp = function() {
        clearTimeout(timer);
        suitePage.wakeUp = null;
        wakeUp();
      };
      if (milliseconds >= 0) timer = setTimeout(suitePage.wakeUp, milliseconds);
    });
  },

  // The one read of a file that can keep the page waiting: a server that
  // keeps still is given `patience` ms, and the bar says what the page waits for.
  suite_page_fetch: function(name, patience, length, status) {
    return Asyncify.handleSleep(function(wakeUp) {
      HEAP32[status >> 2] = 0;
      var file = UTF8ToString(name);
      var folder = location.href.split(/[?#]/)[0];
      var early = Module['prefetched'] && Module['prefetched'][file];
      if (early) delete Module['prefetched'][file];
      var stop = new AbortController();
      // A teacher's edit of the file shows the next time the menu reads it;
      // and no read waits in the browser's cache behind an earlier one the
      // server still holds, so that a read again after a silent server is asked at once.
      var read = function(asked) {
        return fetch(new URL(encodeURIComponent(asked), folder), { cache: 'no-store', signal: stop.signal });
      };
      var bar = document.getElementById('message'), before = bar ? bar.textContent : '';
      var waiting = suiteWords.fill(suiteWords.tr('Waiting for the server to send {file}\u2026'), { file: file });
      var slow = setTimeout(function() { if (bar) bar.textContent = waiting; }, 1000);
      var silent = 0;
      var silence = new Promise(function(_, fail) {
        silent = setTimeout(function() {
          stop.abort();
          if (early) early.stop();
          fail(new Error('the server sent nothing for ' + patience / 1000 + ' s'));
        }, patience);
      });
      // The desktop finds the file in any case of letters; a web server's
      // folder may well hold it in lower case.
      var answer = (early ? early.answer : read(file))
        .then(function(response) {
          return response.status !== 404 || file.toLowerCase() === file ? response : read(file.toLowerCase());
        })
        .then(function(response) {
          HEAP32[status >> 2] = response.status;
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        });
      var done = function() {
        clearTimeout(slow);
        clearTimeout(silent);
        if (bar && bar.textContent === waiting) bar.textContent = before;
      };
      Promise.race([answer, silence])
        .then(function(buffer) {
          done();
          var bytes = new Uint8Array(buffer);
          var pointer = _malloc(bytes.length + 1);
          HEAPU8.set(bytes, pointer);
          HEAP32[length >> 2] = bytes.length;
          wakeUp(pointer);
        })
        .catch(function(error) {
          done();
          if (stop.signal.aborted) HEAP32[status >> 2] = -1;
          console.warn('cannot read ' + file + ' in ' + folder + ': ' + error);
          wakeUp(0);
        });
    });
  },
});
