// The command line's environment (HOME, XDG_DATA_HOME, DERRICK_FONTS, TMPDIR, SDL's
// switches) is the game's, as it is for the native program.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  Object.assign(ENV, process.env);
});
