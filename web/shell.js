// The page around the game: checks what the browser offers, shows the download's progress,
// hands the canvas to the game and keeps the page's own gestures out of the way.
(function () {
  'use strict';
  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('canvas');
  var params = new URLSearchParams(location.search);

  function say(text) {
    $('loading').hidden = true;
    var m = $('message');
    m.textContent = text;
    m.hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('Skyclash needs a browser with WebAssembly. Please open this page in a current ' +
        'Chrome, Firefox, Safari or Edge.');
    return;
  }
  var probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    say('Skyclash needs WebGL, which this browser has turned off or does not offer. Please ' +
        'turn on hardware acceleration, or open this page in another browser.');
    return;
  }

  // No scrolling, zooming, long-press menu or double-tap zoom: every touch is the game's.
  var stop = function (e) { if (e.cancelable) e.preventDefault(); };
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'].forEach(function (t) {
    document.addEventListener(t, stop, {passive: false});
  });
  document.addEventListener('contextmenu', stop);

  // The fullscreen button, where the browser has fullscreen.
  var root = document.documentElement;
  var fs = $('fullscreen');
  if (root.requestFullscreen || root.webkitRequestFullscreen) {
    fs.hidden = false;
    fs.addEventListener('click', function () {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        var p = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
        if (p && p.then && screen.orientation && screen.orientation.lock)
          p.then(function () { return screen.orientation.lock('landscape'); }).catch(function () {});
      }
      canvas.focus();
    });
  }

  // The canvas follows the page: a resize or a turned phone gives it the new size (SDL hears
  // the window's resize; an orientation change may come before the page's new size).
  var fit = function () { window.dispatchEvent(new Event('resize')); };
  window.addEventListener('orientationchange', function () { setTimeout(fit, 250); });

  var started = performance.now();
  var bar = $('bar-fill'), text = $('loading-text');
  var Module = window.Module = {
    canvas: canvas,
    arguments: (params.get('args') || '').split(' ').filter(Boolean),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (s) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(s || '');
      if (m) {
        var pct = Math.min(100, 100 * Number(m[1]) / Number(m[2]));
        bar.style.width = pct.toFixed(0) + '%';
        text.textContent = 'Downloading… ' + Math.round(Number(m[2]) / 1e5) / 10 + ' MB';
      } else if (s) {
        text.textContent = s.replace(/\.\.\.$/, '…');
      }
    },
    onAbort: function (what) {
      say('Skyclash stopped: ' + what + '. Reloading the page starts it again.');
    },
    postRun: [function () {
      $('loading').hidden = true;
      canvas.focus();
      Module.skyclashStartMs = performance.now() - started;
      runAddressScript();
    }],
  };
  if (params.get('storage') === 'off') Module.skyclashNoStorage = true;
  // ?automation=1 (or a ?script=): the page's commands run every logic frame from the first.
  if (params.has('script') || params.get('automation') === '1') Module.skyclashScripted = true;
  // ?replay=URL plays a recording back (as --replay does) and prints whether it matched.
  var replay = params.get('replay');
  if (replay) {
    Module.arguments = ['--replay', '/replay.rec'];
    Module.preRun = [function () {
      Module.addRunDependency('skyclash-replay');
      fetch(replay).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.arrayBuffer();
      }).then(function (b) {
        Module.FS.writeFile('/replay.rec', new Uint8Array(b));
      }).catch(function (e) {
        console.error('skyclash: the recording ' + replay + ' could not be fetched (' + e.message + ')');
      }).then(function () { Module.removeRunDependency('skyclash-replay'); });
    }];
  }
  window.addEventListener('error', function (e) {
    if ($('loading').hidden === false && /skyclash/.test(String(e.filename)))
      say('Skyclash could not start: ' + e.message);
  });

  // ?script=LINES runs an automation script once the game runs, a line a frame; the answers
  // gather in window.skyclashAnswers (and the console), then window.skyclashScriptDone is set.
  function runAddressScript() {
    var script = params.get('script');
    if (script === null) return;
    var lines = script.split(/\n|;/).map(function (l) { return l.trim(); }).filter(Boolean);
    window.skyclashAnswers = [];
    var next = function () {
      if (!lines.length) {
        window.skyclashScriptDone = true;
        return;
      }
      var line = lines.shift();
      try {
        var out = Module.skyclash(line);
        window.skyclashAnswers.push(out);
        if (out) console.log(out.replace(/\n$/, ''));
      } catch (e) {
        window.skyclashAnswers.push('error: ' + e.message);
        console.error(e.message);
        window.skyclashScriptDone = true;
        return;
      }
      requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && params.get('sw') !== 'off')
    navigator.serviceWorker.register('sw.js').catch(function () {});

  var s = document.createElement('script');
  s.src = 'skyclash.js';
  s.async = true;
  s.onerror = function () { say('The game\'s files could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(s);
})();
