// The 说明 button: the game's own help text (the same the '?' key shows) in a
// dialog. It opens from the button with Enter or Space, Escape or 关闭 closes
// it, and the keys go back to the game (terminal.js).
'use strict';

duqitanPage.part(function() {
  var page = duqitanPage;
  var dialog = document.getElementById('help-dialog');
  var text = document.getElementById('help-text');
  var button = document.getElementById('help');
  button.addEventListener('click', function() {
    if (!page.game) return;  // the game's script has not started yet
    if (!text.textContent) text.textContent = page.game.UTF8ToString(page.game._duqitan_help_text());
    dialog.showModal();
    // The text from its top, 关闭 in view at the dialog's foot (page.css).
    document.getElementById('help-close').focus({preventScroll: true});
    dialog.scrollTop = 0;
  });
  document.getElementById('help-close').addEventListener('click', function() { dialog.close(); });
});
