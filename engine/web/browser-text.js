// The page's own text engine as the game's font rasteriser sees it
// (engine/web/WebFontRasterizer.cpp). Each .ttf of the content becomes a
// FontFace made from its bytes; a FontFace loads asynchronously, so the page
// waits for every font of a download before the game sees it (the game does
// not start before those of the first one). Texts are drawn on one hidden
// canvas, reused. Runs inside the module.
Module.pelloryText = (function () {
  // A font's path in the file system: its family's number and the vertical
  // metrics the layout needs, or {failed: reason}.
  var fonts = {};
  var families = 0;
  var canvas = null;
  var context = null;
  var contextFont = '';

  // Design units per em and the ascender, descender and line gap, as the
  // desktop's font library reads them.
  function verticalMetrics(bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var tables = {};
    for (var i = 0, count = view.getUint16(4); i < count; ++i) {
      var entry = 12 + 16 * i;
      tables[String.fromCharCode(bytes[entry], bytes[entry + 1], bytes[entry + 2], bytes[entry + 3])] =
        view.getUint32(entry + 8);
    }
    if (tables.head === undefined || tables.hhea === undefined) throw new Error('it has no head or hhea table');
    var metrics = {
      unitsPerEm: view.getUint16(tables.head + 18),
      ascender: view.getInt16(tables.hhea + 4),
      descender: view.getInt16(tables.hhea + 6),
      lineGap: view.getInt16(tables.hhea + 8)
    };
    if (!metrics.unitsPerEm) throw new Error('its units per em are 0');
    // A font whose horizontal header leaves them out has them in its OS/2 table.
    var os2 = tables['OS/2'];
    if (!metrics.ascender && !metrics.descender && os2 !== undefined) {
      metrics.ascender = view.getInt16(os2 + 68);
      metrics.descender = view.getInt16(os2 + 70);
      metrics.lineGap = view.getInt16(os2 + 72);
      if (!metrics.ascender && !metrics.descender) {
        metrics.ascender = view.getUint16(os2 + 74);
        metrics.descender = -view.getUint16(os2 + 76);
        metrics.lineGap = 0;
      }
    }
    return metrics;
  }

  function load(path, bytes) {
    var family = families++;
    var metrics;
    var face;
    try {
      metrics = verticalMetrics(bytes);
      face = new FontFace('pellory-font-' + family, bytes);
    } catch (error) {
      // A RangeError says the tables run past the file's end; a browser
      // without FontFace cannot draw the content's fonts at all.
      fonts[path] = {failed: error instanceof RangeError ? 'cannot be read (it is cut short)'
                                                          : 'cannot be read (' + error.message + ')'};
      return Promise.resolve();
    }
    return face.load().then(function (face) {
      document.fonts.add(face);
      metrics.family = family;
      fonts[path] = metrics;
    }, function () {
      fonts[path] = {failed: 'cannot be read by the browser'};
    });
  }

  return {
    fonts: fonts,
    // The canvas's context, the canvas at least as large as asked.
    context: function (width, height) {
      width = width || 1;
      height = height || 1;
      if (!canvas) canvas = document.createElement('canvas');
      if (canvas.width < width || canvas.height < height) {
        // A new size resets the context's state.
        canvas.width = Math.max(canvas.width, width);
        canvas.height = Math.max(canvas.height, height);
        context = null;
      }
      if (!context) {
        context = canvas.getContext('2d', {willReadFrequently: true});
        context.lineJoin = 'round';
        context.textBaseline = 'alphabetic';
        contextFont = '';
      }
      return context;
    },
    // A transparent area at the top left to draw a text on.
    clear: function (width, height) {
      this.context(width, height).clearRect(0, 0, width, height);
    },
    // The context with a family's font at a pixel size.
    withFont: function (family, pixelSize) {
      this.context();
      var font = pixelSize + 'px "pellory-font-' + family + '"';
      if (contextFont !== font) context.font = contextFont = font;
      return context;
    },
    // Loads the fonts among the files ([path, bytes] pairs): the promise
    // settles when each is ready or known to be unusable. Before the game
    // runs, it waits for them too.
    load: function (files) {
      var ttf = files.filter(function (file) { return /\.ttf$/i.test(file[0]); });
      if (!ttf.length) return Promise.resolve();
      var id = 'pellory fonts ' + ttf[0][0];
      var holdsTheStart = !Module.calledRun;
      if (holdsTheStart) addRunDependency(id);
      return Promise.all(ttf.map(function (file) { return load(file[0], file[1]); })).then(function () {
        if (holdsTheStart) removeRunDependency(id);
      });
    }
  };
})();
