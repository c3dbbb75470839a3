// Runs before the game's main() on a web page (and under node): the folder
// /saves keeps the log and the saved game. In a browser it lives in the
// page's storage (IndexedDB), read back before the game starts and written
// out after every change, so a reload finds the saved game there.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/saves');
  ENV['VANTOR_LOG'] = '/saves/vantor.log';
  if (typeof indexedDB === 'undefined' || typeof document === 'undefined') return;
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('vantor-saves');
  FS.syncfs(true, function(error) {
    if (error) console.warn('vantor: the saved files could not be read back: ' + error);
    removeRunDependency('vantor-saves');
  });

  // A save is written to a temporary file and renamed into place, and a new
  // game removes it: each of those is followed by writing the folder out.
  var pending = null;
  function persist() {
    if (pending) return;
    pending = setTimeout(function() {
      pending = null;
      FS.syncfs(false, function(error) {
        if (error) console.warn('vantor: the saved files could not be stored: ' + error);
        if (Module['onSaved']) Module['onSaved']();
      });
    }, 0);
  }
  Module['vtPersist'] = persist;
  ['rename', 'unlink'].forEach(function(name) {
    var original = FS[name];
    FS[name] = function() {
      var result = original.apply(this, arguments);
      if (String(arguments[0]).indexOf('/saves/') === 0) persist();
      return result;
    };
  });
});
