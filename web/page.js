// The page around the game: loads the module, shows progress and failures, keeps the store in
// IndexedDB, and tells the game when the page hides or the phone's back gesture comes.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');

  const kMessages = {
    webgl: 'This browser cannot show Turnbuckle: it needs WebGL 2, which is missing or turned off. ' +
      'Try an up-to-date Chrome, Firefox or Safari, or turn on hardware acceleration.',
    data: "Turnbuckle's data could not be loaded. Check the connection and reload the page.",
    content: "Turnbuckle's game data is damaged; reloading the page fetches it again.",
    renderer: 'Turnbuckle could not start its graphics on this device.',
  };
  const kStoreNotice = 'Progress will not be kept: this browser does not let the page store data ' +
    '(private browsing?). The game plays on.';

  // Query parameters a link may carry, passed on as the game's command line.
  function argumentsFromUrl() {
    const args = [];
    const q = new URLSearchParams(location.search);
    for (const [name, flag] of [['seed', '--seed'], ['scene', '--scene']])
      if (q.get(name)) args.push(flag, q.get(name));
    for (const p of q.getAll('pref')) args.push('--pref', p);
    if (q.has('autoplay')) args.push('--autoplay');
    return args;
  }

  const page = {
    running: false,      // the game's frames have begun
    failure: null,       // why the page shows a message instead of the game
    firstFrameMs: null,  // since navigation
    hidden: false,
    storeReady: false,   // IndexedDB mounted and read
    storeFailed: false,
    syncs: 0,            // completed syncs to IndexedDB
    audioContexts: [],   // every Web Audio context the game made
    pendingLink: null,
    safeAreaCss: { left: 0, right: 0, top: 0, bottom: 0 },

    fail(why) {
      if (this.failure) return;
      this.failure = why;
      $('loading').hidden = true;
      canvas.style.visibility = 'hidden';
      const box = $('message');
      box.textContent = kMessages[why] || kMessages.data;
      box.hidden = false;
    },
    started() {
      this.running = true;
      this.firstFrameMs = performance.now();
      $('loading').hidden = true;
    },
    safeArea() { return this.safeAreaCss; },
    notice(text) {
      const n = $('notice');
      n.textContent = text;
      n.hidden = false;
      setTimeout(() => { n.hidden = true; }, 8000);
    },

    // Copies the in-memory files to IndexedDB; one sync at a time, and a call made during one
    // runs another when it ends, so the last completed save always reaches the disk.
    syncStore() {
      if (!this.storeReady) return;
      if (this.syncing) { this.syncAgain = true; return; }
      this.syncing = true;
      FS.syncfs(false, (err) => {
        this.syncing = false;
        if (err) storeUnavailable(err);
        else this.syncs++;
        if (this.syncAgain) { this.syncAgain = false; this.syncStore(); }
      });
    },
    // True once no sync runs or waits: what a test waits for before it reloads.
    storeSettled() { return !this.syncing && !this.syncAgain; },

    // Links open in a new tab, http and https only. A link the popup blocker refused waits for
    // the next tap, whose handler opens it.
    openLink(url) {
      let u;
      try { u = new URL(url); } catch (e) { return false; }
      if (u.protocol !== 'http:' && u.protocol !== 'https:') return false;
      const w = window.open(u.href, '_blank');
      if (w) { w.opener = null; this.pendingLink = null; return true; }
      this.pendingLink = u.href;
      return true;
    },

    // Web Audio may start only inside a gesture: every tap tries until the context runs.
    unlockAudio() {
      if (this.hidden) return;
      for (const c of this.audioContexts) if (c.state === 'suspended') c.resume();
    },
  };
  window.tbPage = page;

  function storeUnavailable(err) {
    page.storeReady = false;
    if (page.storeFailed) return;  // said once
    page.storeFailed = true;
    console.warn('preference store: IndexedDB unavailable; playing on in memory', err);
    page.notice(kStoreNotice);
  }

  function readSafeArea() {
    const s = getComputedStyle($('safe-area-probe'));
    page.safeAreaCss = {
      left: parseFloat(s.paddingLeft) || 0, right: parseFloat(s.paddingRight) || 0,
      top: parseFloat(s.paddingTop) || 0, bottom: parseFloat(s.paddingBottom) || 0,
    };
  }
  readSafeArea();
  window.addEventListener('resize', readSafeArea);
  window.addEventListener('orientationchange', readSafeArea);

  // Counts the contexts emscripten's OpenAL makes, so they can be unlocked and suspended.
  const BaseAudioContext = window.AudioContext || window.webkitAudioContext;
  if (BaseAudioContext) {
    class TrackedAudioContext extends BaseAudioContext {
      constructor(...args) { super(...args); page.audioContexts.push(this); }
    }
    window.AudioContext = TrackedAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = TrackedAudioContext;
  }
  // touchstart is no gesture on phones; these are.
  for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
    window.addEventListener(type, () => {
      page.unlockAudio();
      if (page.pendingLink) page.openLink(page.pendingLink);
    }, { capture: true, passive: true });
  }

  // Hidden, or no longer in front: the game pauses and steps no frames; sound waits.
  function setHidden(hidden) {
    if (hidden === page.hidden) return;
    page.hidden = hidden;
    if (page.running) Module._tb_set_hidden(hidden ? 1 : 0);
    for (const c of page.audioContexts) {
      if (hidden && c.state === 'running') c.suspend();
      if (!hidden && c.state === 'suspended') c.resume();
    }
  }
  document.addEventListener('visibilitychange', () => setHidden(document.visibilityState === 'hidden'));
  window.addEventListener('blur', () => setHidden(true));
  window.addEventListener('focus', () => setHidden(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => { setHidden(true); page.syncStore(); });
  window.addEventListener('pageshow', (e) => { if (e.persisted) setHidden(document.visibilityState === 'hidden'); });

  // The back gesture pops a history entry of our own: the game hears its back key, and the
  // entry is put back so the next gesture does the same instead of leaving the page.
  history.replaceState({ turnbuckle: 'base' }, '');
  history.pushState({ turnbuckle: 'game' }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ turnbuckle: 'game' }, '');
    if (page.running) Module._tb_back();
  });

  // Before the first frame any uncaught error is a failed download (the data packager throws).
  window.addEventListener('error', () => { if (!page.running) page.fail('data'); });

  if (!window.WebGL2RenderingContext) { page.fail('webgl'); return; }

  function mountStore() {
    FS.mkdir('/data');
    if (!window.indexedDB) { storeUnavailable('no indexedDB'); return; }
    try {
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
    } catch (e) { storeUnavailable(e); return; }
    addRunDependency('tb-store');
    FS.syncfs(true, (err) => {
      if (err) storeUnavailable(err);
      else page.storeReady = true;
      removeRunDependency('tb-store');
    });
  }

  window.Module = {
    canvas,
    arguments: argumentsFromUrl(),
    preRun: [mountStore],
    onRuntimeInitialized() { page.runtimeReadyMs = performance.now(); },
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) $('loading-fill').style.width = Math.round(90 * Number(m[1]) / Number(m[2])) + '%';
    },
    onAbort() { if (!page.running) page.fail('data'); },
  };
  const script = document.createElement('script');
  script.src = 'turnbuckle.js';
  script.onerror = () => page.fail('data');
  document.body.appendChild(script);
})();
