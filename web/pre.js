// Runs inside the game's module before main: the browser's storage for the data folder, the
// automation entry and the sound's start at the first gesture.
(function () {
  // SDL's data folder in a browser is under /libsdl: it lives in IndexedDB, read in before main
  // runs. A browser that refuses the storage (a private window, no quota) plays on without it.
  Module.skyclashKeepsFiles = false;
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir('/libsdl');
    if (typeof indexedDB === 'undefined' || Module.skyclashNoStorage) return;
    try {
      FS.mount(IDBFS, {}, '/libsdl');
    } catch (e) {
      return;
    }
    addRunDependency('skyclash-saves');
    var settled = false;
    var done = function (err) {
      if (settled) return;
      settled = true;
      if (err) console.warn('skyclash: the browser keeps no files here (' + err + ')');
      Module.skyclashKeepsFiles = !err;
      removeRunDependency('skyclash-saves');
    };
    try {
      FS.syncfs(true, done);
    } catch (e) {
      done(e);
    }
  });

  // After every save: the folder written through to IndexedDB. One write at a time; a save
  // during a write is written by one more write after it.
  var writing = false, again = false, waiting = [];
  Module.skyclashFileWrites = 0;
  Module.skyclashKeepFiles = function () {
    if (!Module.skyclashKeepsFiles) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('skyclash: the save could not be written to the browser (' + err + ')');
      Module.skyclashFileWrites++;
      if (again) {
        again = false;
        Module.skyclashKeepFiles();
      } else {
        var w = waiting;
        waiting = [];
        w.forEach(function (f) { f(); });
      }
    });
  };
  // A promise kept once every save so far is in IndexedDB.
  Module.skyclashFilesKept = function () {
    return new Promise(function (resolve) {
      if (!writing) resolve();
      else waiting.push(resolve);
    });
  };

  // The automation interface: one line of the script language, answered as `--script -` does.
  // A failing line throws an Error with its message (and `.out`, `.status`).
  Module.skyclash = function (line) {
    var r = JSON.parse(Module.ccall('skyclash_command', 'string', ['string'], [String(line)]));
    if (r.status) {
      var e = new Error((r.err || '').trim() || 'failed with status ' + r.status);
      e.status = r.status;
      e.out = r.out;
      throw e;
    }
    if (r.err) console.warn(r.err.trim());
    return r.out;
  };

  // The settings screen's import: the browser's file chooser; what the player chose goes back to
  // the game as text (nothing when the chooser was closed, or the file is not a small text).
  Module.skyclashChooseFile = function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    var answered = false;
    var answer = function (text) {
      if (answered) return;
      answered = true;
      if (text === null)
        Module.ccall('skyclash_uploaded', null, ['number', 'number'], [0, -1]);
      else
        Module.ccall('skyclash_uploaded', null, ['string', 'number'], [text, lengthBytesUTF8(text)]);
    };
    input.addEventListener('cancel', function () { answer(null); });
    input.addEventListener('change', function () {
      var f = input.files && input.files[0];
      // A progress file is a few kilobytes; anything past a megabyte is not one.
      if (!f || f.size > 1048576) return answer(null);
      f.text().then(answer, function () { answer(null); });
    });
    input.click();
  };

  // Browsers start no sound before the player touches or presses something.
  var wake = function () {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  };
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wake, {capture: true, passive: true});
  });
})();
