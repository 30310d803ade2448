// 简/繁: the script the page is shown in. The game draws its screens in it
// from its start (it chose it from the player's last choice here, or else
// from the browser's languages: zh-TW, zh-HK, zh-Hant give Traditional
// characters); this part shows the page's own words in it too (its buttons,
// their labels, its notices and dialogs, the fight log's lines, the page's
// title), by the game's own converter, and the switch goes between Simplified
// and the Traditional forms the languages ask for (Taiwan's, or Hong Kong's),
// remembered in the browser's storage. The page's words are written
// Simplified, as the game's are: each is kept as it was written, and shown
// converted, whenever it is written and at every switch. The terminal is the
// game's own, and left alone.
'use strict';

duqitanPage.part(function() {
  var page = duqitanPage;
  var game = page.game;
  var key = 'duqitan/script';
  var languages = ['zh-CN', 'zh-TW', 'zh-HK'];
  var shown = game.script;  // 0 Simplified, 1 Taiwan's, 2 Hong Kong's
  var traditional = game.traditionalScript;
  var terminal = document.getElementById('terminal');
  var button = document.getElementById('script');
  var encoder = new TextEncoder();
  var decoder = new TextDecoder();
  // What each text and each label was written as.
  var written = new WeakMap();
  var labels = ['aria-label', 'title'];

  function convert(text) {
    if (shown === 0 || !/[^\x00-\x7f]/.test(text)) return text;
    var converted = game.takeBytes(game._duqitan_in_script, encoder.encode(text), [shown]);
    return decoder.decode(converted.bytes);
  }

  function outsideTerminal(node) { return !terminal.contains(node); }

  function showText(node) {
    if (!written.has(node)) written.set(node, node.data);
    var want = convert(written.get(node));
    if (node.data !== want) node.data = want;
  }

  function showLabels(element) {
    var own = written.get(element) || {};
    labels.forEach(function(name) {
      if (!element.hasAttribute(name)) return;
      if (!(name in own)) own[name] = element.getAttribute(name);
      var want = convert(own[name]);
      if (element.getAttribute(name) !== want) element.setAttribute(name, want);
    });
    written.set(element, own);
  }

  function showAll(root) {
    if (!outsideTerminal(root)) return;
    if (root.nodeType === Node.TEXT_NODE) return showText(root);
    if (root.nodeType !== Node.ELEMENT_NODE) return;
    var walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode: function(node) {
        return node === terminal ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT;
      },
    });
    for (var node = root; node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE)
        showText(node);
      else
        showLabels(node);
    }
  }

  // What the page writes from now on is taken as it is written (Simplified)
  // and shown in the script of the moment; what this part itself changes is
  // passed over.
  function takeWritten(records) {
    records.forEach(function(record) {
      if (!outsideTerminal(record.target)) return;
      if (record.type === 'characterData') {
        written.set(record.target, record.target.data);
        showText(record.target);
      } else if (record.type === 'attributes') {
        var own = written.get(record.target) || {};
        own[record.attributeName] = record.target.getAttribute(record.attributeName);
        written.set(record.target, own);
        showLabels(record.target);
      } else {
        record.addedNodes.forEach(function(node) {
          if (node.nodeType === Node.TEXT_NODE) written.set(node, node.data);
          showAll(node);
        });
      }
    });
    observer.takeRecords();
  }
  var observer = new MutationObserver(takeWritten);

  // In Simplified the page shows its words as written, and nothing needs
  // watching (not the terminal's drawing either): they are taken afresh at
  // the next switch.
  function show() {
    takeWritten(observer.takeRecords());
    document.documentElement.lang = languages[shown];
    showAll(document.head.querySelector('title'));
    showAll(document.body);
    button.setAttribute('aria-pressed', String(shown !== 0));
    observer.takeRecords();
    if (shown === 0) {
      observer.disconnect();
      written = new WeakMap();
    } else {
      observer.observe(document.documentElement, {
        subtree: true, childList: true, characterData: true, attributes: true,
        attributeFilter: labels,
      });
    }
  }

  button.addEventListener('click', function() {
    shown = shown === 0 ? traditional : 0;
    try {
      localStorage.setItem(key, String(shown));
    } catch (e) {
      // No storage: the switch holds for this page.
    }
    game.switchScript(shown);
    show();
    // Play goes on in the other script: the keys go to the game again.
    page.term.focus();
  });

  show();
});
