// Mirrors the game's data folder in the browser's lasting storage
// (IndexedDB). Runs inside the module, beside its file system.
Module.pelloryStorage = (function () {
  // A copy that fails is tried this many times in all.
  var kTries = 4;
  var state = {busy: false, again: false, handedOver: false, unreadable: false, told: false, idle: [], folder: null};

  function tell(text) {
    if (state.told) return;
    state.told = true;
    if (Module.onSaveFailure) Module.onSaveFailure(text);
  }
  // The browser closes the storage's connection when the site's data is
  // cleared; the next try opens a new one (and so a new, empty store).
  function reconnect() {
    var connection = IDBFS.dbs[state.folder];
    delete IDBFS.dbs[state.folder];
    if (connection) connection.close();
  }
  function settle() {
    state.busy = false;
    var waiting = state.idle;
    state.idle = [];
    waiting.forEach(function (callback) { callback(); });
  }
  // One copy at a time; writes made meanwhile go out with one more copy.
  // The files stay in memory while a copy is retried, and what is stored is
  // only ever replaced by a whole newer copy.
  function copy(tries) {
    state.again = false;
    FS.syncfs(false, function (error) {
      if (error && tries + 1 < kTries) {
        console.warn('Progress could not be saved, trying again: ' + error);
        reconnect();
        setTimeout(function () { copy(tries + 1); }, 500 * (tries + 1));
        return;
      }
      if (error) {
        console.warn('Progress could not be saved: ' + error);
        tell('Your progress cannot be saved in this browser right now (its storage is full or switched off). ' +
             'What you win from here on may be lost when the page closes.');
      }
      if (state.again) copy(0);
      else settle();
    });
  }

  state.load = function (folder, ready) {
    state.folder = folder;
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (error) {
      if (error) {
        // Saving now would put a fresh record over the stored one.
        console.warn('Saved progress could not be read: ' + error);
        state.unreadable = true;
        tell('Your saved progress could not be read, so this visit is not saved, to keep it safe. ' +
             'Reload the page to try again.');
      }
      ready();
    });
  };
  state.save = function () {
    if (state.handedOver || state.unreadable) return;
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    copy(0);
  };
  // Another tab takes the game over: what is being saved is saved, then
  // nothing more; `done` runs after that.
  state.handOver = function (done) {
    state.handedOver = true;
    if (state.busy) state.idle.push(done);
    else done();
  };
  return state;
})();
