// The page's half of the browser platform (see web_page.h): the canvas, the
// keys, the sound, the page's folder and the waits that give the browser its turn.
mergeInto(LibraryManager.library, {
  $suitePage: {
    canvas: null,  // what the child sees, in device pixels
    frame: null,   // the 320 x 200 frame as it is
    whole: null,   // the frame at whole multiples, so the last smooth step never smears a pixel
    audio: null,
    audioUntil: 0,  // when the sound handed over so far ends, on the audio clock
    settleTimer: 0,
    activated: false,  // browsers let sound start only after a key or a click
    wakeUp: null,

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
      var box = suitePage.area().getBoundingClientRect();
      var x = suitePage.deviceSize(event.clientX - box.left), y = suitePage.deviceSize(event.clientY - box.top);
      if (!_suite_web_tap(x, y)) return;
      event.preventDefault();
      suitePage.wake();
    },

    firstTouch: function() {
      suitePage.activated = true;
      // Whatever was handed over before, the first tune too, plays now.
      if (suitePage.audio && suitePage.audioUntil > suitePage.audio.currentTime) suitePage.startSound();
    },
  },

  suite_page_open__deps: ['$suitePage'],
  suite_page_open: function() {
    var page = suitePage;
    page.canvas = document.getElementById('screen');
    page.frame = document.createElement('canvas');
    page.frame.width = 320;
    page.frame.height = 200;
    page.whole = document.createElement('canvas');

    window.addEventListener('keydown', function(event) {
      page.firstTouch();
      // A key the suite does not take is the browser's: scrolling, shortcuts.
      if (page.press(event.key, event)) event.preventDefault();
    });
    window.addEventListener('pointerdown', page.firstTouch);
    page.area().addEventListener('pointerdown', page.tap);
    Module['pressKey'] = function(domKey) {
      page.firstTouch();
      page.press(domKey, null);
    };
    // The pad coming and going, and turning the tablet, resize the picture's area.
    if (window.ResizeObserver) new ResizeObserver(function() { _suite_web_resized(); }).observe(page.area());
    window.addEventListener('resize', function() { _suite_web_resized(); });
    var button = document.getElementById('full-screen');
    if (button) {
      // Never focused, so that SPACE and ENTER stay the lesson's.
      button.addEventListener('mousedown', function(event) { event.preventDefault(); });
      button.addEventListener('click', function() { page.toggleFullScreen(); });
    }

    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      page.audio = new Context();
    } catch (e) {
      return 0;
    }
    page.audio.onstatechange = page.settle;
    return page.audio.sampleRate;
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
    var page = suitePage, audio = page.audio;
    if (!audio) return;
    var buffer = audio.createBuffer(1, count, audio.sampleRate);
    var data = buffer.getChannelData(0);
    var first = samples >> 1;
    for (var i = 0; i < count; ++i) data[i] = HEAP16[first + i] / 32768;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    var start = Math.max(audio.currentTime, page.audioUntil);
    source.start(start);
    page.audioUntil = start + count / audio.sampleRate;
    if (page.activated) page.startSound();
    page.settle();
  },

  suite_page_title: function(title) { document.title = UTF8ToString(title); },

  suite_page_toggle_full_screen__deps: ['$suitePage'],
  suite_page_toggle_full_screen: function() { suitePage.toggleFullScreen(); },

  suite_page_folder: function() {
    var folder = location.href.split(/[?#]/)[0].replace(/[^\/]*$/, '');
    var size = lengthBytesUTF8(folder) + 1;
    var pointer = _malloc(size);
    stringToUTF8(folder, pointer, size);
    return pointer;
  },

  suite_page_ended: function(failed) {
    var message = document.getElementById('message');
    if (message) message.textContent = 'The suite has ended. Reload the page to start again.';
    document.body.setAttribute('data-suite', failed ? 'failed' : 'ended');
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

  suite_page_fetch: function(name, length, status) {
    return Asyncify.handleSleep(function(wakeUp) {
      HEAP32[status >> 2] = 0;
      var file = UTF8ToString(name);
      var folder = location.href.split(/[?#]/)[0];
      var early = Module['prefetched'] && Module['prefetched'][file];
      if (early) delete Module['prefetched'][file];
      // A teacher's edit of the file shows the next time the menu reads it.
      var read = function(asked) {
        return fetch(new URL(encodeURIComponent(asked), folder), {cache: 'no-cache'});
      };
      // The desktop finds the file in any case of letters; a web server's
      // folder may well hold it in lower case.
      (early || read(file))
          .then(function(response) {
            return response.status !== 404 || file.toLowerCase() === file ? response : read(file.toLowerCase());
          })
          .then(function(response) {
            HEAP32[status >> 2] = response.status;
            if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
            return response.arrayBuffer();
          })
          .then(function(buffer) {
            var bytes = new Uint8Array(buffer);
            var pointer = _malloc(bytes.length + 1);
            HEAPU8.set(bytes, pointer);
            HEAP32[length >> 2] = bytes.length;
            wakeUp(pointer);
          })
          .catch(function(error) {
            console.warn('cannot read ' + file + ' in ' + folder + ': ' + error);
            wakeUp(0);
          });
    });
  },
});
