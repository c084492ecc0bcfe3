// The status line under the terminal: what the page says, and the choices it offers. A question
// puts focus on its safe choice, which Escape takes too.
const status = document.getElementById('status');

const question = { safe: null };

// Whatever the status said before, a question included, is replaced. Returns the buttons.
export function say(text, choices = []) {
  delete status.dataset.asking;
  question.safe = null;
  status.textContent = text;
  return choices.map(([label, action]) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    status.append(' ', button);
    return button;
  });
}

// Asks a question: `choices` as for say(), the one at `safe` focused. Nothing is asked while
// another question waits.
export function ask(text, choices, safe) {
  if (status.dataset.asking) return;
  const buttons = say(text, choices);
  status.dataset.asking = 'yes';
  question.safe = buttons[safe];
  question.safe.focus();
}

// Asks whether to go on with `yes`; the safe answer puts the status back as it was and calls
// `back`.
export function confirm(text, yes, back) {
  const before = [...status.childNodes];
  ask(text, [yes, [back[0], () => {
    say('');
    status.replaceChildren(...before);
    back[1]();
  }]], 1);
}

// Escape: a question waiting takes its safe answer. Says whether there was one.
export function cancelQuestion() {
  if (!question.safe) return false;
  question.safe.click();
  return true;
}

export function quoted(text) {
  return text.length > 40 ? `\u201c${text.slice(0, 40)}\u2026\u201d` : `\u201c${text}\u201d`;
}
