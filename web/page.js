// The page around the game: hands the canvas to the module, feeds it the primary pointer
// (mouse or first finger) and the keys, shows loading progress and errors, and offers
// window.stackade to tests and tools:
//
//   await stackade.ready;                  // the game has started (rejects with the reason)
//   JSON.parse(stackade.dump()).state      // "Play"
//   stackade.click('GameWindow/PlayButton')
//   stackade.prefs.set('k', 'v')           // written to local storage at once
//
// A script of timed inputs (JSON lines, as the desktop program's --script takes) plays from
// the game's first step when the page finds it before the start, with the game time after
// which the game stops (optional):
//
//   window.stackadeStart = { script: '{"t": 6, "teleport": [-6, 4]}\n', seconds: 18.5 };
//
// Browsers keep a page's sound suspended until the player touches it: the first touch, click
// or key resumes it (stackade.audio() tells its state). The game's light haptic pulse
// vibrates the phone where the browser can. A service worker (sw.js) keeps the page for
// playing offline.
'use strict';
(function () {
  // Every audio context the game makes (emscripten's OpenAL makes one), so the first
  // gesture can resume it; browsers allow that only inside the gesture's own event.
  const audioContexts = [];
  let unlocked = false;
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    class TrackedAudioContext extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
        if (unlocked) this.resume();
      }
    }
    window.AudioContext = TrackedAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = TrackedAudioContext;
  }
  const unlockEvents = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
  function unlockAudio() {
    unlocked = true;
    for (const c of audioContexts) if (c.state === 'suspended') c.resume().catch(() => {});
    for (const type of unlockEvents) window.removeEventListener(type, unlockAudio, true);
  }
  for (const type of unlockEvents) window.addEventListener(type, unlockAudio, true);
  let vibrations = 0;

  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  let runtimeReady = false;
  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  ready.catch(() => {});  // a failed start is shown on the page; callers may still await it

  function show(text, isError) {
    status.textContent = text;
    status.classList.toggle('error', !!isError);
    status.hidden = false;
  }

  // Only ?seed=N and ?set=NAME=VALUE reach the game's options: nothing in an address may
  // choose a file.
  function argumentsFromAddress() {
    const args = [];
    const query = new URLSearchParams(window.location.search);
    const seed = query.get('seed');
    if (seed !== null) args.push('--seed', seed);
    for (const s of query.getAll('set')) args.push('--set', s);
    return args;
  }

  window.Module = {
    canvas,
    arguments: argumentsFromAddress(),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (text && !runtimeReady) show(text); },
    onRuntimeInitialized: () => {
      runtimeReady = true;
      const start = window.stackadeStart;
      if (start && typeof start.script === 'string') {
        const seconds = Number.isFinite(start.seconds) ? start.seconds : -1;
        Module.ccall('stackade_start_script', 'number', ['string', 'number'], [start.script, seconds]);
      }
    },
    onLog: (level, text) => {
      if (level >= 2) console.error(text); else if (level === 1) console.warn(text); else console.log(text);
    },
    onGameStarted: () => {
      status.hidden = true;
      resolveReady();
    },
    // Only after the player has touched the page: before that the browser refuses it anyway.
    onVibrate: () => {
      if (!navigator.vibrate || !(navigator.userActivation ? navigator.userActivation.hasBeenActive : unlocked)) return;
      if (navigator.vibrate(15)) vibrations++;
    },
    onGameFailed: (line) => { show(line, true); rejectReady(new Error(line)); },
    onAbort: (what) => {
      const line = 'The game stopped: ' + what;
      show(line, true);
      rejectReady(new Error(line));
    },
  };

  function call(name, ret, types, args, otherwise) {
    if (!runtimeReady) return otherwise;
    return Module.ccall(name, ret, types, args);
  }

  window.stackade = {
    ready,
    started: () => call('stackade_started', 'number', [], [], 0) === 1,
    error: () => call('stackade_error', 'string', [], [], ''),
    dump: () => call('stackade_dump', 'string', [], [], 'null'),
    // The headless state dump as an object.
    state: () => JSON.parse(call('stackade_dump', 'string', [], [], 'null')),
    input: () => call('stackade_input', 'string', [], [], 'null'),
    frames: () => call('stackade_frames', 'number', [], [], 0),
    // The page's sound: whether a gesture unlocked it and the state of each audio context.
    audio: () => ({ unlocked, contexts: audioContexts.map((c) => c.state) }),
    vibrations: () => vibrations,
    // The session's inputs so far as a recording: save it to a file and replay it with
    // `stackade --headless --replay FILE`.
    recording: () => call('stackade_recording', 'string', [], [], ''),
    // Draws from a fresh generator of `seed`, in the order of the native build's test.
    randomSample: (seed) => JSON.parse(call('stackade_random_sample', 'string', ['number'], [+seed], 'null')),
    click: (path) => call('stackade_click', 'number', ['string'], [String(path)], 0) === 1,
    key: (name, down) => call('stackade_key', 'number', ['string', 'number'], [String(name), down ? 1 : 0], 0) === 1,
    // CSS pixels from the canvas's top-left corner; phase 0 down, 1 move, 2 up, 3 cancel.
    pointer: (phase, x, y) => call('stackade_pointer', null, ['number', 'number', 'number'], [phase, +x, +y]),
    releaseAll: () => call('stackade_release_all', null, [], []),
    // Saves the game now when it is being played (the page does so when it is hidden).
    save: () => call('stackade_save', null, [], []),
    prefs: {
      get: (key) => call('stackade_prefs_get', 'string', ['string'], [String(key)], ''),
      has: (key) => call('stackade_prefs_has', 'number', ['string'], [String(key)], 0) === 1,
      set: (key, value) => call('stackade_prefs_set', 'number', ['string', 'string'], [String(key), String(value)], 0) === 1,
      flush: () => call('stackade_flush', null, [], []),
    },
  };

  const Phase = { Down: 0, Move: 1, Up: 2, Cancel: 3 };
  function feed(phase, e) {
    if (!e.isPrimary) return;  // the joystick follows one finger; a second one is ignored
    const r = canvas.getBoundingClientRect();
    window.stackade.pointer(phase, e.clientX - r.left, e.clientY - r.top);
  }
  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    canvas.focus({ preventScroll: true });
    // Moves and the release keep coming to the canvas when the finger leaves it.
    try { canvas.setPointerCapture(e.pointerId); } catch (_) {}
    feed(Phase.Down, e);
  });
  canvas.addEventListener('pointermove', (e) => feed(Phase.Move, e));
  canvas.addEventListener('pointerup', (e) => feed(Phase.Up, e));
  canvas.addEventListener('pointercancel', (e) => feed(Phase.Cancel, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // No pinch zoom, double-tap zoom or pull-to-refresh over the game.
  for (const type of ['touchstart', 'touchmove', 'gesturestart', 'gesturechange', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  const scrollingKeys = new Set(['Space', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);
  function keyName(e) { return e.code || e.key || ''; }
  window.addEventListener('keydown', (e) => {
    if (scrollingKeys.has(e.code)) e.preventDefault();
    if (!e.repeat) window.stackade.key(keyName(e), true);
  });
  window.addEventListener('keyup', (e) => window.stackade.key(keyName(e), false));

  // Nothing stays held while the page is away, and the game is saved before the browser may
  // discard it: a phone kills hidden tabs without another word.
  window.addEventListener('blur', () => window.stackade.releaseAll());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      window.stackade.releaseAll();
      window.stackade.save();
      window.stackade.prefs.flush();
    }
  });
  // Sound stops with the page out of sight and comes back with it.
  document.addEventListener('visibilitychange', () => {
    for (const c of audioContexts) {
      if (document.visibilityState === 'hidden' && c.state === 'running') c.suspend().catch(() => {});
      else if (document.visibilityState === 'visible' && unlocked && c.state === 'suspended') c.resume().catch(() => {});
    }
  });
  // Offline play: the worker is a bonus, never a reason for the page to fail.
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('sw.js').catch((e) => console.log('No offline copy: ' + e.message));
  window.addEventListener('pagehide', () => {
    window.stackade.save();
    window.stackade.prefs.flush();
  });
})();
