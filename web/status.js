// The status line under the terminal: what the page says, and the choices it offers.
const status = document.getElementById('status');

// Whatever the status said before, a question included, is replaced. Returns the first button.
export function say(text, choices = []) {
  delete status.dataset.asking;
  status.textContent = text;
  for (const [label, action] of choices) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    status.append(' ', button);
  }
  return status.querySelector('button');
}

// Asks a question whose answer `no` puts the status back as it was. Nothing is asked while
// another question waits. Returns the first button, or null.
export function ask(question, yes, no) {
  if (status.dataset.asking) return null;
  const before = [...status.childNodes];
  const first = say(question, [
    yes,
    [no[0], () => {
      delete status.dataset.asking;
      status.replaceChildren(...before);
      no[1]();
    }],
  ]);
  status.dataset.asking = 'yes';
  return first;
}

export function quoted(text) {
  return text.length > 40 ? `\u201c${text.slice(0, 40)}\u2026\u201d` : `\u201c${text}\u201d`;
}
